#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;

namespace drav {

struct TcEntry;

// "Select TC" (frmseltc): one box per transaction code of an account's voucher lines. "E&xit" hands back the
// ticked codes in the order of the boxes (to bind in an IN list) and their captions; "&Select All" ticks
// every box and hands back no codes, which the callers take as no filter.
class SelectTcForm : public QDialog {
    Q_OBJECT
public:
    explicit SelectTcForm(const QString &acode, QWidget *parent = nullptr);
    // The same over codes the caller lists (e.g. those of an item's rows).
    explicit SelectTcForm(const QList<TcEntry> &entries, QWidget *parent = nullptr);

    const QList<QCheckBox *> &boxes() const { return m_boxes; }
    // The ticked codes at "E&xit"; empty: every code.
    QStringList codes() const { return m_codes; }
    // Their captions joined by ",".
    QString names() const { return m_names; }
    // Grid place of the n-th box (from 0): nine to a column in the first five columns, the rest in the sixth.
    static QPair<int, int> boxPlace(int n);

    void exitWithTicked();
    void selectAll();

private:
    void build(const QList<TcEntry> &entries);
    void addBox(const QString &caption, const QString &code);

    QList<QCheckBox *> m_boxes;
    QStringList m_codes;
    QString m_names;
};

} // namespace drav
