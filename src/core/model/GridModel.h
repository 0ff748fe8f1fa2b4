#pragma once

#include "core/db/Recordset.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace drav {

// The lines under a grid: text by row and column, heading lines above the rows, per-cell colours (ARGB,
// 0 for none), bold and font family, an alignment per column and leading fixed columns that are never
// chosen. Rows count from 0 at the first line below the heading. Lines can be filled from a recordset: their
// text is made from the values when it is read, so a large fill costs one small record per line, and writing
// a cell makes it the cell's own text. Colours and fonts are plain values here; a view turns them into
// brushes and fonts. Lines can also take their text from a text source, which makes a cell's text only when
// it is read: a view asks for the cells it shows, so a register of many thousand lines is formatted as it
// scrolls into view.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        BackRole = Qt::UserRole + 1, // quint32 ARGB, absent when none is set
        ForeRole,                    // quint32 ARGB, absent when none is set
        BoldRole,                    // bool
        FontFamilyRole,              // QString, empty for the view's own
        ValueRole,                   // the recordset's value for a filled cell, else the cell's text
        FixedColumnRole,             // bool: a fixed (shaded, never current) column
    };

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Display and edit roles write the cell's text, the colour, bold and family roles its look.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The horizontal heading: the heading lines of the column, joined by line breaks.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    void setRowCount(int rows);
    void setColumnCount(int cols);

    // Heading lines: raising the count moves the first lines up into the heading, lowering it moves the last
    // heading lines back down as ordinary lines.
    int headingLines() const { return int(m_heading.size()); }
    void setHeadingLines(int lines);
    QString headingText(int line, int col) const;
    void setHeadingText(int line, int col, const QString &text);

    int fixedColumns() const { return m_fixedCols; }
    void setFixedColumns(int cols);

    // Out-of-range cells read as empty and ignore writes.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // Every cell and heading text empty, every colour and font gone; the counts stay.
    void clearCells();

    quint32 backColor(int row, int col) const;
    void setBackColor(int row, int col, quint32 argb);
    quint32 foreColor(int row, int col) const;
    void setForeColor(int row, int col, quint32 argb);
    bool bold(int row, int col) const;
    void setBold(int row, int col, bool bold);
    QString fontFamily(int row, int col) const;
    void setFontFamily(int row, int col, const QString &family);

    Qt::Alignment columnAlignment(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);

    // One heading line of field names, then one line per record, numbers right-aligned. The model keeps its
    // own (shared) copy of the rows.
    void fill(const Recordset &rs);

    // A filled numeric column holds quantities: shown with at least `places` decimals (quantityText), -1
    // for the usual number text. A new fill forgets it.
    void setQuantityPlaces(int col, int places);

    // Lines whose text a source makes on demand: `rows` lines below the heading lines, the text of cell
    // (row, col) for col below `columns` from `text`, its alignment from `alignment` (the column's when
    // unset). The heading lines, column alignments and widths stay; the lines before are replaced, and a
    // recordset fill is forgotten. Writing a cell makes it the cell's own text, as with a fill.
    struct TextSource {
        int rows = 0;
        int columns = 0;
        std::function<QString(int row, int col)> text;
        std::function<Qt::Alignment(int row, int col)> alignment;
    };
    void setTextSource(TextSource source);
    // How many cell texts the text source has made since it was set.
    qint64 sourceTextsMade() const { return m_sourceTexts; }

    // A filled cell's value as text, as the grid shows it (amounts with two decimals, dates dd/MM/yyyy).
    static QString displayText(const QVariant &value, ColumnKind kind);

private:
    struct Cell {
        QString text;
        QString family;
        quint32 back = 0;
        quint32 fore = 0;
        bool own = false; // the text is the cell's own, not the recordset's
        bool bold = false;
    };
    struct Line {
        int source = -1;   // the record it shows, -1 for none
        QList<Cell> cells; // grows as cells are written
    };

    bool valid(int row, int col) const;
    const Cell *cellAt(int row, int col) const;
    Cell &cell(int row, int col);
    bool fromSource(int row, int col) const;
    int sourceColumns() const;
    void changed(int row, int col, const QList<int> &roles);
    template <typename T> T look(int row, int col, T Cell::*part) const;
    template <typename T> void setLook(int row, int col, T Cell::*part, const T &value, int role);

    QList<Line> m_lines;
    QList<QStringList> m_heading;
    QList<int> m_align;
    QList<int> m_places; // per filled column, the quantity places or -1
    int m_cols = 0;
    int m_fixedCols = 0;
    std::unique_ptr<Recordset> m_source;
    TextSource m_textSource; // set: lines with a source take their text from it, not from m_source
    mutable qint64 m_sourceTexts = 0;
};

} // namespace drav
