#include "engine/widgets/TableView.hpp"

#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace engine {

namespace {

const Color kLineColor = Color::gray(0.86f);

} // namespace

struct TableView::Impl {
    Display& display;
    Scheduler& scheduler;
    TableView& table;
    TableViewOptions options;
    std::deque<TableRow> rows; // a deque keeps TableRow references valid as rows are added
    std::deque<double> tops;   // each row's top in content space
    double contentHeight = 0;
    double scroll = 0;
    std::shared_ptr<Rect> background;
    GroupPtr clip; // holds the row groups; its mask cuts them at the table's edges

    struct Drag {
        bool active = false, scrolling = false, tappable = false;
        int rowIndex = 0;
        double scrollStart = 0, startY = 0;         // the table's own units, so a scaled table follows the finger
        double lastY = 0, lastMs = 0, velocity = 0; // units per ms, positive when content moves up
    } drag;
    double flingVelocity = 0;
    Subscription flingListener;
    // Set while rows in view wait for a hidden group above the table to be
    // shown: each frame, before it is drawn, looks again.
    Subscription shownWatch;

    Impl(Display& d, Scheduler& s, TableView& t, TableViewOptions o)
        : display(d), scheduler(s), table(t), options(std::move(o)) {}

    double width() const { return options.width; }
    double height() const { return options.height; }
    double maxScroll() const { return std::max(0.0, contentHeight + options.bottomInset - height()); }

    // Top of the table in its own space (its origin is the centre).
    double localTop() const { return -height() * 0.5; }

    void build() {
        background = display.newRect(&table, 0, 0, width(), height());
        background->fill = options.backgroundColor;
        background->isHitTestable = true;
        background->touchHandler = [this](TouchEvent& event) { return onTouch(event); };
        background->tapHandler = [](TapEvent&) { return true; };
        background->wheelHandler = [this](double notches) {
            flingListener.cancel();
            setScroll(scroll - notches * options.feel.wheelStep);
            return true;
        };
        clip = display.newGroup(&table);
        Mask mask;
        mask.whiteArea = Bounds{-width() * 0.5, -height() * 0.5, width() * 0.5, height() * 0.5};
        clip->mask = mask;
    }

    // The category row pinned at the top for the current scroll, if any, and
    // where it is drawn (pushed up by the next category as it arrives).
    struct Pinned {
        int index = 0;
        double shownTop = 0;
    };
    Pinned pinned() const {
        Pinned result;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].isCategory) continue;
            if (tops[i] > scroll) {
                if (result.index) result.shownTop = std::min(0.0, tops[i] - scroll - rows[result.index - 1].height);
                break;
            }
            result.index = rows[i].index;
        }
        return result;
    }

    double shownTopOf(std::size_t i, const Pinned& pin) const {
        return rows[i].index == pin.index ? pin.shownTop : tops[i] - scroll;
    }

    void render(TableRow& row) {
        auto view = display.newGroup(clip.get());
        if (!table.name.empty()) view->name = table.name + ".row." + std::to_string(row.index);
        row.view = view.get();
        if (row.rowColor.a > 0) {
            auto fill = display.newRect(view.get(), 0, 0, width(), row.height);
            fill->anchorX = fill->anchorY = 0;
            fill->fill = row.rowColor;
        }
        if (options.onRowRender) options.onRowRender(row);
        if (!options.noLines) {
            auto line = display.newRect(view.get(), 0, row.height - 1, width(), 1);
            line->anchorX = line->anchorY = 0;
            line->fill = kLineColor;
        }
    }

    void release(TableRow& row) {
        if (!row.view) return;
        Group* view = row.view;
        row.view = nullptr;
        view->removeSelf();
    }

    // False while the table or a group above it is hidden: nobody sees its
    // rows, so none is rendered (a closed panel's list measures no text).
    bool isShown() const {
        for (const DisplayObject* object = &table; object; object = object->parent())
            if (!object->isVisible) return false;
        return true;
    }

    // Places the rows for the current scroll: rows in view are drawn (rendered
    // when they arrive, once the table is shown), rows near the view are kept
    // hidden, the rest released.
    void layout() {
        const Pinned pin = pinned();
        const double keep = height() * 0.5;
        const bool shown = isShown();
        bool waiting = false;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            TableRow& row = rows[i];
            const double top = shownTopOf(i, pin);
            const bool inView = top < height() && top + row.height > 0;
            const bool near = top < height() + keep && top + row.height > -keep;
            if (!near && !inView) {
                release(row);
                continue;
            }
            if (inView && !row.view) {
                if (!shown) {
                    waiting = true;
                    continue;
                }
                render(row);
            }
            if (!row.view) continue;
            row.view->isVisible = inView;
            row.view->x = -width() * 0.5;
            row.view->y = localTop() + top;
        }
        if (pin.index) {
            if (Group* view = rows[pin.index - 1].view) view->toFront();
        }
        if (!waiting) shownWatch.cancel();
        else if (!shownWatch.isActive())
            shownWatch = scheduler.onFrame([this](double) {
                if (isShown()) layout();
            });
    }

    void setScroll(double y) {
        scroll = std::clamp(y, 0.0, maxScroll());
        layout();
    }

    // The row under a canvas point, counting the pinned category first.
    int rowAt(double canvasX, double canvasY) const {
        const Point local = table.contentToLocal({canvasX, canvasY});
        const double fromTop = local.y - localTop();
        if (std::abs(local.x) > width() * 0.5 || fromTop < 0 || fromTop > height()) return 0;
        const Pinned pin = pinned();
        if (pin.index && fromTop >= pin.shownTop && fromTop < pin.shownTop + rows[pin.index - 1].height)
            return pin.index;
        const double y = fromTop + scroll;
        const auto after = std::upper_bound(tops.begin(), tops.end(), y);
        if (after == tops.begin()) return 0;
        const std::size_t i = static_cast<std::size_t>(after - tops.begin()) - 1;
        return y < tops[i] + rows[i].height ? rows[i].index : 0;
    }

    bool onTouch(TouchEvent& event) {
        switch (event.phase) {
        case TouchPhase::Began: {
            // A finger that stops a fling only holds the list; it taps nothing.
            const bool wasFlinging = stopFling();
            const double y = localY(event);
            drag = Drag{true, false, !wasFlinging, rowAt(event.x, event.y), scroll, y, y, scheduler.nowMs(), 0};
            break;
        }
        case TouchPhase::Moved:
            if (!drag.active) break;
            if (!drag.scrolling &&
                std::hypot(event.x - event.xStart, event.y - event.yStart) > options.feel.dragThreshold)
                drag.scrolling = true;
            if (drag.scrolling) follow(event);
            break;
        case TouchPhase::Ended:
            if (!drag.active) break;
            drag.active = false;
            if (drag.scrolling) {
                // A drag never taps, even one that rests before the finger lifts.
                if (scheduler.nowMs() - drag.lastMs <= options.feel.flingMaxPauseMs) startFling(drag.velocity);
            } else if (drag.tappable && drag.rowIndex && rowAt(event.x, event.y) == drag.rowIndex) {
                tap(drag.rowIndex);
            }
            break;
        case TouchPhase::Cancelled: drag.active = false; break;
        }
        return true;
    }

    // The content stays under the finger. The speed is measured between
    // frames: moves within one frame share its clock reading.
    void follow(const TouchEvent& event) {
        const double now = scheduler.nowMs(), y = localY(event);
        if (now > drag.lastMs) {
            drag.velocity = (drag.lastY - y) / (now - drag.lastMs);
            drag.lastY = y;
            drag.lastMs = now;
        }
        setScroll(drag.scrollStart - (y - drag.startY));
    }

    double localY(const TouchEvent& event) const { return table.contentToLocal({event.x, event.y}).y; }

    void tap(int index) {
        if (options.onRowTap) options.onRowTap(rows[static_cast<std::size_t>(index) - 1]);
    }

    void startFling(double velocity) {
        if (std::abs(velocity) < options.feel.flingMinSpeed) return;
        flingVelocity = velocity;
        double lastMs = scheduler.nowMs();
        flingListener = scheduler.onFrame([this, lastMs](double nowMs) mutable {
            const double elapsed = nowMs - lastMs;
            lastMs = nowMs;
            setScroll(scroll + flingVelocity * elapsed);
            flingVelocity *= std::pow(options.feel.flingDecay, elapsed / Scheduler::kFrameMs);
            if (std::abs(flingVelocity) < options.feel.flingMinSpeed || scroll <= 0 || scroll >= maxScroll())
                stopFling();
        });
    }

    bool stopFling() {
        if (!flingListener.isActive()) return false;
        flingListener.cancel();
        flingVelocity = 0;
        return true;
    }
};

TableView::TableView(Display& display, Scheduler& scheduler, TableViewOptions options)
    : impl_(std::make_unique<Impl>(display, scheduler, *this, std::move(options))) {
    impl_->build();
}

TableView::~TableView() = default;

void TableView::insertRow(TableRowOptions options) {
    TableRow row;
    row.index = rowCount() + 1;
    row.height = options.height;
    row.isCategory = options.isCategory;
    row.rowColor = options.rowColor;
    row.params = std::move(options.params);
    impl_->rows.push_back(std::move(row));
    impl_->tops.push_back(impl_->contentHeight);
    impl_->contentHeight += options.height;
    impl_->layout();
}

void TableView::deleteRow(int index) {
    if (!row(index)) return;
    Impl& impl = *impl_;
    const auto first = static_cast<std::size_t>(index) - 1;
    // Every row from here on is renumbered, so it is drawn again under its new name.
    for (std::size_t i = first; i < impl.rows.size(); ++i) impl.release(impl.rows[i]);
    const double height = impl.rows[first].height;
    impl.rows.erase(impl.rows.begin() + static_cast<std::ptrdiff_t>(first));
    impl.tops.erase(impl.tops.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i = first; i < impl.rows.size(); ++i) {
        impl.rows[i].index -= 1;
        impl.tops[i] -= height;
    }
    impl.contentHeight -= height;
    // A finger resting on a row that moved taps nothing when it lifts.
    if (impl.drag.rowIndex >= index) impl.drag.tappable = false;
    impl.setScroll(impl.scroll);
}

void TableView::deleteAllRows() {
    for (TableRow& row : impl_->rows) impl_->release(row);
    impl_->rows.clear();
    impl_->tops.clear();
    impl_->contentHeight = 0;
    impl_->scroll = 0;
    impl_->drag = {};
    impl_->stopFling();
}

int TableView::rowCount() const { return static_cast<int>(impl_->rows.size()); }

TableRow* TableView::row(int index) {
    if (index < 1 || index > rowCount()) return nullptr;
    return &impl_->rows[static_cast<std::size_t>(index) - 1];
}

void TableView::reloadData() {
    for (TableRow& row : impl_->rows) impl_->release(row);
    impl_->layout();
}

double TableView::scrollY() const { return impl_->scroll; }

void TableView::scrollToY(double y) { impl_->setScroll(y); }

void TableView::scrollToIndex(int index) {
    if (row(index)) impl_->setScroll(impl_->tops[static_cast<std::size_t>(index) - 1]);
}

double TableView::width() const { return impl_->width(); }

double TableView::height() const { return impl_->height(); }

std::shared_ptr<TableView> newTableView(Display& display, Scheduler& scheduler, Group* parent,
                                        TableViewOptions options) {
    auto table = std::make_shared<TableView>(display, scheduler, std::move(options));
    if (parent) parent->insert(table);
    return table;
}

} // namespace engine
