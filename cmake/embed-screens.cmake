# Writes OUT: a source file holding the text of every screen file in DIR (*.json), so a program
# carries its screens (the browser has no source tree to read them from).
file(GLOB screens "${DIR}/*.json")
list(SORT screens)
set(body "// Generated from assets/screens by cmake/embed-screens.cmake; do not edit.\n#include <map>\n#include <string>\n#include <string_view>\n\nconst std::map<std::string, std::string_view>& embeddedScreenFiles() {\n  static const std::map<std::string, std::string_view> files{\n")
foreach(screen IN LISTS screens)
  get_filename_component(name "${screen}" NAME_WE)
  file(READ "${screen}" text)
  string(APPEND body "      {\"${name}\", R\"screen(${text})screen\"},\n")
endforeach()
string(APPEND body "  };\n  return files;\n}\n")
file(WRITE "${OUT}.new" "${body}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
