#pragma once

// The search tree of a recorded run as an SVG drawing for its written solution: each node its
// number and bound, each branch its decision, the node that gave the tour in green, the cut
// ones grey.

#include "SolutionDocument.h"

namespace SolutionTree {

// Draws the first `shown` nodes of the record (and the one that gave the tour) into the
// document's treeSvg, treeWidth and treeHeight, and puts it under its heading at the end of the
// body; nothing when the record has no nodes.
void draw(const SolutionRecord& record, std::uint64_t shown, SolutionDocument& document);

} // namespace SolutionTree
