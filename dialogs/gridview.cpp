/*
 * Shows a TGridModel in a QTableView whose two headers and corner button paint the fixed cells as
 * stacked strips: the top header has one strip per fixed row and the side header one per fixed
 * column. Presses, releases and double clicks on inner cells, strips and the corner are turned
 * into grid coordinates and sent out as the view's CellPressed, CellClicked and CellDoubleClicked.
 * Column widths are held within the INT_MAX length a header can measure, both when set from code
 * and while the user drags an edge. Dragging a header section moves the cells instead, and the
 * header's own order is then put back.
 */
#include "gridview.h"

#include "gridmodel.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>

void PaintGridCell(QPainter& painter, const QRect& rect, const QColor& fill, const QString& text,
                   const QColor& ink) {
    // The text starts 2 pixels in from the left and top and is cut to a single line.
    painter.fillRect(rect, fill);
    painter.setPen(ink);
    painter.drawText(rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     text);
}

namespace {
// A fixed cell: drawn as an inner one, with the grid's lines on its right and bottom.
void PaintFixedCell(QPainter& painter, const QRect& rect, const QVariant& fill,
                    const QPalette& palette, const QString& text) {
    // A fixed cell with no fill from the model takes the palette's button colour, and its ink is
    // always black.
    PaintGridCell(painter, rect,
                  fill.isValid() ? fill.value<QColor>() : palette.color(QPalette::Button), text,
                  Qt::black);
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

// Draws inner cells directly: the style's item painting lays out every text, which a grid of
// short texts does not need.
class TGridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A selected cell always takes the highlight colour. Otherwise the model's fill is used,
        // or the palette's base colour when there is none.
        const bool selected = option.state & QStyle::State_Selected;
        const QVariant fill = index.data(Qt::BackgroundRole);
        PaintGridCell(*painter, option.rect,
                      selected         ? option.palette.color(QPalette::Highlight)
                      : fill.isValid() ? fill.value<QColor>()
                                       : option.palette.color(QPalette::Base),
                      index.data(Qt::DisplayRole).toString(),
                      option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
};
} // namespace

TGridHeader::TGridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    // A press marks rows and columns through CellPressed instead of selecting them.
    setSectionsClickable(false);
    setSectionsMovable(true);
    setHighlightSections(false);
    setMinimumSize(0, 0);
    // The top header's sections are resizable columns 64 wide, and its strips are the fixed rows,
    // 24 high. The side header has fixed rows 24 high and strips 64 wide for the fixed columns.
    if (orientation == Qt::Horizontal) {
        setSectionResizeMode(QHeaderView::Interactive);
        setDefaultSectionSize(64);
        defaultStrip_ = 24;
    } else {
        setSectionResizeMode(QHeaderView::Fixed);
        setDefaultSectionSize(24);
        defaultStrip_ = 64;
    }
}

int TGridHeader::StripCount() const {
    if (!grid_) return 0;
    // The top header stacks one strip per fixed row and the side header one per fixed column,
    // never more strips than the grid has rows or columns.
    return orientation() == Qt::Horizontal ? std::min(grid_->FixedRows(), grid_->RowCount())
                                           : std::min(grid_->FixedCols(), grid_->ColCount());
}

int TGridHeader::Strip(int i) const {
    // A missing stored size, or one of 0 or less, means the default.
    return i >= 0 && static_cast<size_t>(i) < strips_.size() && strips_[static_cast<size_t>(i)] > 0
               ? strips_[static_cast<size_t>(i)]
               : defaultStrip_;
}

void TGridHeader::SetStrip(int i, int size) {
    if (i < 0) return;
    // Unset strips before i are filled with 0, which reads as the default.
    if (strips_.size() <= static_cast<size_t>(i)) strips_.resize(static_cast<size_t>(i) + 1, 0);
    strips_[static_cast<size_t>(i)] = size;
    // The header's thickness comes from sizeHint, so the layout has to be redone.
    updateGeometry();
    viewport()->update();
}

int TGridHeader::StripsSize() const {
    int size = 0;
    for (int i = 0; i < StripCount(); ++i) size += Strip(i);
    return size;
}

int64_t TGridHeader::MostSections() const {
    const int64_t standard = std::max(defaultSectionSize(), 1);
    // Sections made wider than the default keep their widths when the grid grows.
    const int64_t wider = std::max<int64_t>(length() - count() * standard, 0);
    // With a default of 64, 10 sections and a length of 1000, wider is 360, so (INT_MAX - 360) /
    // 64 default-width sections still fit.
    return (INT_MAX - wider) / standard;
}

int64_t TGridHeader::Room() const {
    // The difference is computed in 64 bits, so it cannot overflow.
    return INT_MAX - int64_t{length()};
}

void TGridHeader::ResizeWithin(int section, int size) {
    // The section may grow only by the room left. With 100 pixels of room, a 64-pixel section
    // asked to become 1000 becomes 164.
    resizeSection(section,
                  static_cast<int>(std::min(int64_t{size}, sectionSize(section) + Room())));
}

int TGridHeader::StripAt(int offset) const {
    for (int i = 0; i < StripCount(); ++i) {
        // With strips of 24 and 24, an offset of 30 falls in strip 1. A negative offset, or one
        // past every strip, gives -1.
        if (offset < Strip(i)) return offset >= 0 ? i : -1;
        offset -= Strip(i);
    }
    return -1;
}

bool TGridHeader::CellAt(const QPoint& pos, int& col, int& row) const {
    const bool across = orientation() == Qt::Horizontal;
    // The section is found along the header and the strip across it. In the top header a strip is
    // a fixed row, and in the side header it is a fixed column.
    const int section = logicalIndexAt(across ? pos.x() : pos.y());
    const int strip = StripAt(across ? pos.y() : pos.x());
    if (!grid_ || section < 0 || strip < 0) return false;
    col = across ? section + grid_->FixedCols() : strip;
    row = across ? strip : section + grid_->FixedRows();
    return true;
}

QSize TGridHeader::sizeHint() const {
    // The strips' total sets the header's thickness, which the view reads when it lays itself out.
    return orientation() == Qt::Horizontal ? QSize(length(), StripsSize())
                                           : QSize(StripsSize(), length());
}

void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!grid_) return;
    const bool across = orientation() == Qt::Horizontal;
    int offset = 0;
    for (int i = 0; i < StripCount(); ++i) {
        const int size = Strip(i);
        const QRect cell = across ? QRect(rect.left(), rect.top() + offset, rect.width(), size)
                                  : QRect(rect.left() + offset, rect.top(), size, rect.height());
        // Every strip of the section is drawn as the fixed cell at that grid place, with the
        // model's fill and text.
        const int col = across ? logicalIndex + grid_->FixedCols() : i;
        const int row = across ? i : logicalIndex + grid_->FixedRows();
        PaintFixedCell(*painter, cell, grid_->CellBackground(col, row), palette(),
                       grid_->Cell(col, row));
        offset += size;
    }
}

int TGridHeader::GripMargin() const {
    return style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
}

bool TGridHeader::AtHandle(const QPoint& pos) const {
    // Only the top header resizes its sections, since the side header's sections are fixed.
    if (orientation() != Qt::Horizontal) return false;
    // A point is on a handle when the points one grip margin to each side of it fall in different
    // sections.
    return logicalIndexAt(pos.x() - GripMargin()) != logicalIndexAt(pos.x() + GripMargin());
}

void TGridHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    int col = 0, row = 0;
    const bool atHandle = AtHandle(pos);
    // A press on a handle starts a column resize, so it marks no cell.
    if (!atHandle && CellAt(pos, col, row)) emit CellPressed(col, row, event->button());
    if (atHandle && event->button() == Qt::LeftButton) {
        // The start position and the length left are kept so that mouseMoveEvent can cap the drag.
        dragFrom_ = pos.x();
        dragRoom_ = Room();
    }
    QHeaderView::mousePressEvent(event);
}

void TGridHeader::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    const double most = double(dragFrom_) + double(dragRoom_);
    // The event passes through unchanged when no capped drag is running (dragFrom_ is -1 after a
    // release), when the left button is up, or when the mouse is still within reach.
    if (dragFrom_ < 0 || !(event->buttons() & Qt::LeftButton) || pos.x() <= most) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    // The section grows no further than the header's length can measure.
    const QPointF shift(most - pos.x(), 0);
    // The event is passed on as if it happened at the farthest allowed point. With dragFrom_ at
    // 500 and a room of 200, a mouse at 900 counts as 700.
    QMouseEvent within(event->type(), pos + shift, event->scenePosition() + shift,
                       event->globalPosition() + shift, event->button(), event->buttons(),
                       event->modifiers(), event->pointingDevice());
    QHeaderView::mouseMoveEvent(&within);
}

void TGridHeader::mouseReleaseEvent(QMouseEvent* event) {
    // The drag ends before the base class finishes it, and the release then counts as a click on
    // the cell under the mouse.
    dragFrom_ = -1;
    QHeaderView::mouseReleaseEvent(event);
    int col = 0, row = 0;
    if (CellAt(event->position().toPoint(), col, row)) emit CellReleased(col, row);
}

void TGridHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    int col = 0, row = 0;
    // A double click on a strip reports its cell even when the click is also on a handle.
    if (CellAt(pos, col, row)) emit CellDoubleClicked(col, row);
    // Not the view's own fit of the column, which would not look at the length left.
    if (AtHandle(pos))
        emit EdgeDoubleClicked(logicalIndexAt(pos.x() - GripMargin()));
    else
        QHeaderView::mouseDoubleClickEvent(event);
}

TGridView::TGridView(QWidget* parent) : QTableView(parent) {
    top_ = new TGridHeader(Qt::Horizontal, this);
    side_ = new TGridHeader(Qt::Vertical, this);
    setHorizontalHeader(top_);
    setVerticalHeader(side_);
    setItemDelegate(new TGridDelegate(this));
    // findChild takes the view's corner button, and the event filter then paints that button and
    // takes its clicks.
    corner_ = findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);
    // A double click on a column's edge fits it to its texts within the header's length.
    connect(top_, &TGridHeader::EdgeDoubleClicked, this, [this](int section) {
        // The column gets the larger of the width its cells want and the width its header wants,
        // capped by the length left.
        top_->ResizeWithin(section,
                           std::max(sizeHintForColumn(section), top_->sectionSizeHint(section)));
    });
    for (TGridHeader* header : {top_, side_}) {
        connect(header, &TGridHeader::CellPressed, this, &TGridView::CellPressed);
        connect(header, &TGridHeader::CellReleased, this, &TGridView::CellClicked);
        connect(header, &TGridHeader::CellDoubleClicked, this, &TGridView::CellDoubleClicked);
        // The grid's rows and columns move with their texts: the model moves the cells once the
        // header has finished its drag.
        connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
            QMetaObject::invokeMethod(
                this, [this, header, from, to] { MoveSection(header->orientation(), from, to); },
                Qt::QueuedConnection);
        });
    }
}

void TGridView::SetGrid(TGridModel* grid) {
    grid_ = grid;
    top_->SetGrid(grid);
    side_->SetGrid(grid);
    setModel(grid);
    connect(grid, &TGridModel::EdgeChanged, this, &TGridView::EdgesChanged);
    connect(grid, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Inner widths that differ from the default are saved by grid column and put back after
        // the reset. A width therefore stays with its column number, not with the text that moves.
        savedWidths_.clear();
        for (int c = grid_->FixedCols(); c < grid_->ColCount(); ++c) {
            const int width = top_->sectionSize(c - grid_->FixedCols());
            if (width > 0 && width != top_->defaultSectionSize())
                savedWidths_.emplace_back(c, width);
        }
    });
    connect(grid, &QAbstractItemModel::modelReset, this, [this] {
        for (const auto& [c, width] : savedWidths_)
            if (c < grid_->ColCount()) top_->ResizeWithin(c - grid_->FixedCols(), width);
        savedWidths_.clear();
    });
    EdgesChanged();
}

void TGridView::EdgesChanged() {
    // A header without strips is hidden, and updateGeometries then picks up the new strip totals.
    top_->setVisible(top_->StripCount() > 0);
    side_->setVisible(side_->StripCount() > 0);
    updateGeometries();
    top_->viewport()->update();
    side_->viewport()->update();
    if (corner_) corner_->update();
}

void TGridView::MoveSection(Qt::Orientation orientation, int from, int to) {
    if (!grid_) return;
    const int fixedCols = grid_->FixedCols(), fixedRows = grid_->FixedRows();
    grid_->Change([&](TextTable& t) {
        // from and to are visual positions. They equal the section numbers because the header's
        // order is always restored below.
        if (orientation == Qt::Horizontal)
            t.MoveCol(from + fixedCols, to + fixedCols);
        else
            t.MoveRow(from + fixedRows, to + fixedRows);
    });
    // The cells moved instead: the header's order is the grid's again (quietly, or the moves
    // back would move the cells back).
    for (TGridHeader* header : {top_, side_}) {
        const QSignalBlocker quiet(header);
        // Each section out of place is moved back. After a drag from 1 to 3, the order 0 2 3 1
        // returns to 0 1 2 3.
        for (int v = 0; v < header->count(); ++v)
            if (header->logicalIndex(v) != v) header->moveSection(header->visualIndex(v), v);
    }
    viewport()->update();
}

int TGridView::ColWidth(int col) const {
    if (!grid_ || col < 0) return 0;
    // A fixed column is shown in the side header, so its width is that header's strip.
    if (col < grid_->FixedCols()) return side_->Strip(col);
    const int section = col - grid_->FixedCols();
    // A column with no section yet counts as the default width.
    return section < top_->count() ? top_->sectionSize(section) : top_->defaultSectionSize();
}

void TGridView::SetColWidth(int col, int width) {
    if (!grid_ || col < 0) return;
    if (col < grid_->FixedCols()) {
        side_->SetStrip(col, width);
        // A strip size changes the header's thickness, so the layout is redone.
        EdgesChanged();
    } else {
        top_->ResizeWithin(col - grid_->FixedCols(), width);
    }
}

int TGridView::TopSelectedRow() const {
    int top = INT_MAX;
    // Selected model rows 3 to 5 and 1 to 2 with one fixed row give grid row 2. With no selection,
    // the current row is used, or 0 when there is none.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        top = std::min(top, range.top());
    if (top == INT_MAX) top = currentIndex().isValid() ? currentIndex().row() : 0;
    return top + (grid_ ? grid_->FixedRows() : 0);
}

void TGridView::GoTo(int col, int row) {
    if (!grid_) return;
    const QModelIndex at = grid_->GridIndex(col, row);
    // Fixed cells and cells outside the grid have no model index, so they are ignored.
    if (!at.isValid()) return;
    setCurrentIndex(at);
    scrollTo(at);
}

void TGridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && grid_)
        emit CellPressed(grid_->GridCol(at), grid_->GridRow(at), event->button());
    QTableView::mousePressEvent(event);
}

void TGridView::mouseReleaseEvent(QMouseEvent* event) {
    // The view's own handling of the release comes first, and the click is reported after it.
    QTableView::mouseReleaseEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && grid_) emit CellClicked(grid_->GridCol(at), grid_->GridRow(at));
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The view's own double-click handling, which may open an editor, runs before the cell is
    // reported.
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && grid_) emit CellDoubleClicked(grid_->GridCol(at), grid_->GridRow(at));
}

bool TGridView::eventFilter(QObject* watched, QEvent* event) {
    // Objects other than the corner, or a view without a grid, fall through to the view's own
    // filter.
    if (watched != corner_ || !grid_) return QTableView::eventFilter(watched, event);
    // The corner holds the cells fixed both ways.
    const auto cellAt = [this](const QPoint& pos, int& col, int& row) {
        // The side header's strips give the column and the top header's strips give the row. A
        // point past either set of strips gives false.
        int x = pos.x(), y = pos.y();
        for (col = 0; col < side_->StripCount() && x >= side_->Strip(col); ++col)
            x -= side_->Strip(col);
        for (row = 0; row < top_->StripCount() && y >= top_->Strip(row); ++row)
            y -= top_->Strip(row);
        return col < side_->StripCount() && row < top_->StripCount();
    };
    int col = 0, row = 0;
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(corner_);
        int y = 0;
        // Corner cell (c, r) is as wide as side strip c and as high as top strip r.
        for (int r = 0; r < top_->StripCount(); y += top_->Strip(r++)) {
            int x = 0;
            for (int c = 0; c < side_->StripCount(); x += side_->Strip(c++)) {
                PaintFixedCell(painter, QRect(x, y, side_->Strip(c), top_->Strip(r)),
                               grid_->CellBackground(c, r), palette(), grid_->Cell(c, r));
            }
        }
        // Returning true keeps the button from painting itself over the cells.
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (cellAt(mouse->position().toPoint(), col, row))
            emit CellPressed(col, row, mouse->button());
        // The press and the release are consumed, so the button's own click never happens.
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (cellAt(static_cast<QMouseEvent*>(event)->position().toPoint(), col, row))
            emit CellClicked(col, row);
        return true;
    case QEvent::MouseButtonDblClick:
        // Double clicks are consumed too, but they report no cell.
        return true;
    default:
        return QTableView::eventFilter(watched, event);
    }
}
