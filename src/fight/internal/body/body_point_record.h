#pragma once
// A named record of three points of a fighter's body (its position now, before and at rest),
// all starting from one point, with its flags clear.
#include <string>
#include <utility>

#include "base/points.h"

namespace riposte {

class BodyPointRecord {
 public:
  explicit BodyPointRecord(std::string name) : BodyPointRecord(std::move(name), Point3()) {}
  // Three copies: moving one point never moves the others.
  BodyPointRecord(std::string name, const Point3& point)
      : name(std::move(name)), current(point), previous(point), rest(point) {}

  std::string name;
  Point3 current;
  Point3 previous;
  Point3 rest;
  bool firstFlag = false;
  bool secondFlag = false;
};

}  // namespace riposte
