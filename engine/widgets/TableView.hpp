#pragma once
// A scrolling list of rows of given heights. Rows are rendered on demand
// through onRowRender when they come into view (and may be released when far
// away); category rows stay pinned at the top while their section scrolls.
// While the table or a group above it is hidden, rows wait: they are rendered
// by the first layout (reloadData, a scroll) once it is shown, or else by the
// frame listeners of the frame that first finds it shown, before its draw.
// A drag scrolls; a touch that ends on a row without having scrolled is a row
// tap. Row groups are named NAME.row.N (N from 1, category rows included)
// when the table has a name (set it before inserting rows: a row takes the
// name when it is drawn). The table clips its rows to its own bounds.
#include "engine/display/Display.hpp"

#include <any>
#include <functional>
#include <vector>

namespace engine {

class Scheduler;

struct TableRow {
    int index = 0; // 1-based
    double height = 0;
    bool isCategory = false;
    Color rowColor{1, 1, 1, 0};
    std::any params;       // the caller's data for this row
    Group* view = nullptr; // the row's group while it is rendered, else null
};

// How a list answers the finger and the wheel; each list may tune its own.
struct ScrollFeel {
    double dragThreshold = 10;    // units a finger moves before a touch becomes a scroll
    double flingDecay = 0.95;     // velocity kept per 60 Hz frame
    double flingMinSpeed = 0.02;  // units per ms below which a fling stops
    double flingMaxPauseMs = 100; // a finger held still this long before lifting throws nothing
    double wheelStep = 40;        // units a wheel notch scrolls, about a short row
};

struct TableViewOptions {
    double width = 0, height = 0; // the table's top-left is at (x - w/2, y - h/2) like other objects
    bool noLines = false;
    ScrollFeel feel;
    // Room after the last row, so it can scroll clear of what covers the
    // table's bottom edge (a banner) and take its own taps.
    double bottomInset = 0;
    Color backgroundColor{1, 1, 1, 0};
    std::function<void(TableRow&)> onRowRender;
    std::function<void(TableRow&)> onRowTap;
};

struct TableRowOptions {
    double height = 40;
    bool isCategory = false;
    Color rowColor{1, 1, 1, 0};
    std::any params;
};

class TableView : public Group {
public:
    TableView(Display& display, Scheduler& scheduler, TableViewOptions options);
    ~TableView() override;

    void insertRow(TableRowOptions row);
    // The rows below move up and take the next lower numbers (and names);
    // references to rows from `index` on no longer hold.
    void deleteRow(int index);
    void deleteAllRows();
    int rowCount() const;
    TableRow* row(int index); // 1-based
    void reloadData();        // renders the visible rows again
    double scrollY() const;   // 0 at the top, grows as content moves up
    void scrollToY(double y); // clamped
    void scrollToIndex(int index);
    double width() const override;
    double height() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::shared_ptr<TableView> newTableView(Display& display, Scheduler& scheduler, Group* parent,
                                        TableViewOptions options);

} // namespace engine
