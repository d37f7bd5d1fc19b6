# cmake -DOUT=<file.cpp> -DFUNCTION=<name> -DFILES=<a|b|...> -P embed-text-files.cmake
# Writes a source holding each file's text under its name without folder and extension, so the
# game reads its data files wherever it runs (desktop, tests, the browser).
set(body "// Made by cmake/embed-text-files.cmake from the files under assets/; do not edit.\n#include <string_view>\n\nnamespace content {\n\nstd::string_view ${FUNCTION}(std::string_view name) {\n")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
  get_filename_component(stem "${file}" NAME_WE)
  file(READ "${file}" text)
  string(APPEND body "  if (name == \"${stem}\") return R\"dino_text(${text})dino_text\";\n")
endforeach()
string(APPEND body "  return {};\n}\n\n}  // namespace content\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
