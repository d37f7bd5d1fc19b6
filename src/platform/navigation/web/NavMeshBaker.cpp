// The browser build's baker: Recast runs inside the page's navigation module (web/navigation.js),
// not in this program, so a bake from C++ alone has nothing to run on. The navigation world of the
// browser build hands its input to the page instead.
#include "platform/navigation/NavMeshBaker.h"

namespace eng {

void NavMeshDeleter::operator()(dtNavMesh*) const {}

NavMeshBakeResult NavMeshBaker::bake(const NavMeshInput&, const NavMeshBuildSettings&) {
  NavMeshBakeResult result;
  result.error = "Navigation: the browser build bakes its mesh in the page's navigation module";
  return result;
}

}  // namespace eng
