#pragma once
// The bottom line of the map's frame: the file information text on the left,
// and on its right the size box (its place the window's layout gives), the zoom
// box and the drawing tool's name. At any width the text keeps room for its
// most needed part (the count of map problems): the zoom and tool boxes take
// the room left of the size box only while that leaves the text enough, the
// tool box going first; and none ever reaches left of the line.

namespace hq {

// A span of the line, in window pixels; hidden when width is 0.
struct LineSpan {
    int left = 0;
    int width = 0;
    bool shown() const { return width > 0; }
    int right() const { return left + width; } // one past the last pixel
    friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

struct BottomLineRoom {
    int lineLeft = 0;          // the information line's left end
    int lineRight = 0;         // where the right strip starts
    LineSpan sizeBox;          // as the layout placed it
    bool slidersShown = false; // the width slider lies right of the size box
    int zoomWidth = 0;         // what the boxes' texts need
    int toolWidth = 0;
    int textNeeds = 0; // the least room the information text must keep
    int gap = 0;       // between neighbours
};

struct BottomLinePlaces {
    LineSpan zoomBox;
    LineSpan toolBox;
    int textEnd = 0; // the information text shows left of this x
    friend bool operator==(const BottomLinePlaces&, const BottomLinePlaces&) = default;
};

// Right of the size box while the window is wide enough (and the sliders are
// hidden): zoom, then tool. Else left of it, tool further left, each only
// where the text keeps its room.
BottomLinePlaces placeBottomLine(const BottomLineRoom& room);

} // namespace hq
