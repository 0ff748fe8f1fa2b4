#pragma once

#include <QDialog>
#include <QList>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace drav {

// "Please enter Bill no for" (frmgetbillno): asks for a purchase bill number. Leaving the box checks the
// typed number against the purchase bills through the pick list, which replaces it with the chosen one.
// OK or Enter anywhere gives the number in `billno` (quit false); Esc and the close box keep `billno` as it
// came in (quit true).
class GetBillNoForm : public QDialog {
    Q_OBJECT
public:
    explicit GetBillNoForm(QWidget *parent = nullptr);

    QString billno;     // in: the number shown at start; out: the number chosen
    int maxbilllen = 0; // the longest number that can be typed (0: as the bill keeps it)
    bool quit = true;

    // Puts the members into the box; runs once, when first shown.
    void load();
    QLineEdit *billBox() const { return m_input; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool lookUpBill();
    void ok();
    bool m_loaded = false;
    QLineEdit *m_input = nullptr;
    QPushButton *m_ok = nullptr;
};

// "Printing Bill......" (frmprnbill): up to three print formats as buttons, from `formatstring`: pieces
// split at "~", piece 2 the number of choices, then a tag and a caption per button. The pressed button's
// tag comes back in `billformat`; closing without a choice leaves it empty.
class PrintFormatForm : public QDialog {
    Q_OBJECT
public:
    explicit PrintFormatForm(QWidget *parent = nullptr);

    QString formatstring;
    QString billformat;

    // Reads `formatstring` and shows its buttons; runs once, when first shown.
    void load();
    // How many choices `formatstring` offers (0 to 3).
    static int choiceCount(const QString &formatString);
    QPushButton *button(int index) const { return m_buttons.value(index); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_loaded = false;
    QList<QPushButton *> m_buttons;
};

// The bill forms' use of it: the chosen format's tag, asked only when the text offers a choice; empty
// when none is offered or none was chosen.
QString askPrintFormat(const QString &formatString, const QString &caption, QWidget *parent = nullptr);

// Asks for a consignment bill number, at most the blank bill-number width (10) characters; Esc keeps the
// current number.
QString askBillNo(const QString &current, const QString &caption);

// "Narration with bill" (frmbillnarr): edits a bill's narration, with the macro keys and Enter as Tab.
// OK gives the text in `textrtf` (quit false); Esc and the close box keep `textrtf` (quit true).
class BillNarrationForm : public QDialog {
    Q_OBJECT
public:
    explicit BillNarrationForm(QWidget *parent = nullptr);

    QString textrtf;
    bool quit = true;

    void load();
    // askNarration disables it while the window only shows its document: shown, not changed.
    QLineEdit *narrationBox() const { return m_input; }
    QPushButton *okButton() const { return m_ok; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ok();
    bool m_loaded = false;
    QLineEdit *m_input = nullptr;
    QPushButton *m_ok = nullptr;
};

// The column a window's narration goes into, whose width its box takes: a bill's lines keep the bill's
// narration (its voucher lines too, as wide), an order's head keeps the order's.
struct NarrationColumn {
    const char *table;
    const char *column;
};
inline constexpr NarrationColumn kBillNarration{"billtr", "narr"};
inline constexpr NarrationColumn kOrderNarration{"orderm", "billdesc"};

// A bill window's narration key: shows `narration` in the narration dialog over `parent` and gives the text
// OK left. While the window only shows its document (`editable` false) the text is shown, not changed, and
// nothing comes back; Esc gives nothing either.
std::optional<QString> askNarration(const QString &narration, QWidget *parent, bool editable = true,
                                    NarrationColumn column = kBillNarration);

// Before a save: a narration longer than its column (an older release kept a longer one) is refused in
// words naming the field and its width, and true, so that the window opens its narration on it.
bool narrationRefused(const QString &narration, NarrationColumn column = kBillNarration);

} // namespace drav
