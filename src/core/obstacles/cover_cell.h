#pragma once
/// One cell of cover beside an obstacle: a named box a unit can stand in.

#include <string>
#include <utility>

#include "core/obstacles/bounding_box.h"

namespace varnholt::kestrane::core {

struct CoverCell {
    CoverCell() = default;
    CoverCell(std::string id, const BoundingBox& cell) : id(std::move(id)), cell(cell) {}

    const BoundingBox& GetCell() const { return cell; }

    std::string id;
    BoundingBox cell;

    friend bool operator==(const CoverCell&, const CoverCell&) = default;
};

}  // namespace varnholt::kestrane::core
