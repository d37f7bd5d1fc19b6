// The props of the hunting grounds, one table: each kind's model file and the primitive pieces it
// is drawn with until models are drawn, its far-off simpler look, its draw distance and the box it
// blocks (trees and rocks are solid; bushes, ferns and grass only hide).
#pragma once

#include <string>
#include <vector>

#include "platform/terrain/Vegetation.h"

namespace content {

const std::vector<eng::PropKind>& huntProps();
// The row of the named kind ("tree_palm"); -1 when there is none.
int propIndex(const std::string& name);

}  // namespace content
