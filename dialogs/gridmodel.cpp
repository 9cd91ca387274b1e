/*
 * Presents a TextTable as a Qt table model whose indices cover only the cells past the fixed rows
 * and columns. Text is converted from bytes to QString when read and stored as UTF-8 when set.
 * Changes to the size or to many cells go through Change, which wraps them in a model reset and
 * then calls GridResized and emits EdgeChanged, or through ChangeCells, which keeps the shape and
 * only reports the data as changed. A single cell's edit is reported to the part that shows it:
 * the item view, a header section, or only EdgeChanged for the corner.
 */
#include "gridmodel.h"

#include "tabletext.h"

#include <QByteArray>
#include <algorithm>

// Latin-1 maps each byte to one character, so any bytes can be shown.
QString CellText(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    return IsValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size)
                              : QString::fromLatin1(bytes.data(), size);
}

TGridModel::TGridModel(QObject* parent) : QAbstractTableModel(parent) {
    // With one fixed row and one fixed column, a 1 x 1 grid is only the corner, so the model shows
    // 0 rows and 0 columns.
    cells_.SetSize(1, 1);
}

void TGridModel::SetSize(int cols, int rows) {
    Change([&](TextTable& t) { t.SetSize(std::max(cols, 1), std::max(rows, 1)); });
}

void TGridModel::SetFixed(int cols, int rows) {
    // The fixed counts shift every model index, so the views have to be reset.
    beginResetModel();
    fixedCols_ = std::max(cols, 0);
    fixedRows_ = std::max(rows, 0);
    endResetModel();
    emit EdgeChanged();
}

void TGridModel::Change(const std::function<void(TextTable&)>& change) {
    beginResetModel();
    try {
        change(cells_);
    } catch (...) {
        endResetModel(); // the cells are as they were
        throw;
    }
    endResetModel();
    GridResized();
    emit EdgeChanged();
}

void TGridModel::ChangeCells(const std::function<void(TextTable&)>& change) {
    change(cells_);
    // With no inner cells, index(rowCount() - 1, ...) would be invalid, so no dataChanged is sent.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    // Fixed cells may have changed too, and only the headers and the corner show those.
    emit EdgeChanged();
}

QString TGridModel::Cell(int col, int row) const {
    return CellText(cells_.Cell(col, row));
}

void TGridModel::SetCell(int col, int row, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    SetCellBytes(col, row, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void TGridModel::SetCellBytes(int col, int row, std::string_view bytes) {
    // The bounds are checked here as well, so no change signal goes out for a cell the table
    // ignores.
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    cells_.SetCell(col, row, bytes);
    CellChanged(col, row);
}

void TGridModel::CellChanged(int col, int row) {
    // A cell that is in both a fixed row and a fixed column sits in the corner, so it gets only
    // EdgeChanged.
    if (row >= fixedRows_ && col >= fixedCols_) {
        const QModelIndex at = GridIndex(col, row);
        emit dataChanged(at, at);
        return;
    }
    if (row < fixedRows_ && col >= fixedCols_)
        emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
    if (col < fixedCols_ && row >= fixedRows_)
        emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
    emit EdgeChanged();
}

void TGridModel::Fill(const PreviewTable& table) {
    Change([&](TextTable& t) {
        // One extra column and row hold the fixed edges, capped at INT32_MAX. Three preview rows
        // with at most 4 fields give 5 columns and 4 rows.
        t.SetSize(static_cast<int32_t>(std::min<size_t>(table.MaxFields + 1, INT32_MAX)),
                  static_cast<int32_t>(std::min<size_t>(table.Rows.size() + 1, INT32_MAX)));
        // fields is reused for every row. SetRow from column 1 keeps column 0 and empties any
        // cells from an earlier fill that lie past this row's fields.
        std::vector<std::string_view> fields;
        for (int32_t r = 1; r < t.RowCount(); ++r) {
            const auto& row = table.Rows[static_cast<size_t>(r - 1)];
            fields.assign(row.begin(), row.end());
            t.SetRow(r, 1, fields);
        }
    });
}

void TGridModel::NumberEdges() {
    Change([](TextTable& t) {
        // Column 0 gets every row's number, including the corner's "0", and row 0 gets the column
        // numbers from 1.
        for (int32_t r = 0; r < t.RowCount(); ++r) t.SetCell(0, r, std::to_string(r));
        for (int32_t c = 1; c < t.ColCount(); ++c) t.SetCell(c, 0, std::to_string(c));
    });
}

QModelIndex TGridModel::GridIndex(int col, int row) const {
    // A cell in the fixed rows or columns gives a negative model coordinate and so an invalid
    // index.
    return index(row - fixedRows_, col - fixedCols_);
}

QVariant TGridModel::CellBackground(int, int) const {
    return {};
}

void TGridModel::BackgroundsChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
    emit EdgeChanged();
}

int TGridModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat table, so child indices have no rows. Fixed counts larger than the grid
    // give 0 rather than a negative count.
    return parent.isValid() ? 0 : std::max(RowCount() - fixedRows_, 0);
}

int TGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(ColCount() - fixedCols_, 0);
}

QVariant TGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Cell(GridCol(index), GridRow(index));
    case Qt::BackgroundRole:
        return CellBackground(GridCol(index), GridRow(index));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // A cell left as it was keeps its bytes, whatever their encoding.
    if (value.toString() == data(index, Qt::EditRole).toString()) return true;
    SetCell(GridCol(index), GridRow(index), value.toString());
    return true;
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return fixedRows_ > 0 ? Cell(section + fixedCols_, 0) : QVariant();
    return fixedCols_ > 0 ? Cell(0, section + fixedRows_) : QVariant();
}
