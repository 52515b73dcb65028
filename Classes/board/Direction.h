#pragma once

#include "engine/base/Geometry.h"

// One of the eight compass directions, counted counter-clockwise from east in
// steps of 45 degrees with y up. The instances are fixed; compare by pointer.
class Direction {
public:
    static constexpr int kCount = 8;

    static const Direction EAST;
    static const Direction EAST_NORTH;
    static const Direction NORTH;
    static const Direction WEST_NORTH;
    static const Direction WEST;
    static const Direction WEST_SOUTH;
    static const Direction SOUTH;
    static const Direction EAST_SOUTH;

    constexpr Direction(int id, const char* name) : id_(id), name_(name) {}

    int getID() const { return id_; }
    const char* getName() const { return name_; }

    bool isHorizontal() const { return isLeftSide() || isRightSide(); }
    bool isVertical() const { return isTopSide() || isBottomSide(); }
    bool isLeftSide() const { return id_ == kWestId; }
    bool isRightSide() const { return id_ == kEastId; }
    bool isTopSide() const { return id_ == kNorthId; }
    bool isBottomSide() const { return id_ == kSouthId; }

    // Null (after a logged assertion) for an id outside 0 to 7.
    static const Direction* getDirection(int id);
    // Nearest main direction; a vector exactly on a diagonal goes to the next
    // main direction counter-clockwise.
    static const Direction* getDirection4(const Point& v);
    static const Direction* getDirection8(const Point& v);
    // The direction of a step lying exactly on one of the eight; east otherwise.
    static const Direction* getDirection(const Point& from, const Point& to);

private:
    static constexpr int kEastId = 0;
    static constexpr int kNorthId = 2;
    static constexpr int kWestId = 4;
    static constexpr int kSouthId = 6;

    int id_;
    const char* name_;
};
