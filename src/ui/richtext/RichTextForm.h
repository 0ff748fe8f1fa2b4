#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolBar;

namespace drav {

class SpecialCharPalette;

// A ready-made detail text and its caption, offered for insertion (clsRTFcaption).
struct RtfCaption {
    QString detail;
    QString caption;
};

// frmRichtxt: the one modal editor of formatted texts. The opener sets the public fields, then the caption
// (which loads the form), shows it modally and reads txtrtf back: after OK the edited RTF (empty when the
// text is only spaces), after Exit the text that came in.
class RichTextForm : public QDialog {
    Q_OBJECT
public:
    explicit RichTextForm(QWidget *parent = nullptr);

    QString txtrtf;
    QString det[12];
    QString detcap[12];
    std::optional<QList<RtfCaption>> colldetcap;
    QString testCode;
    double maxwid = 10920;      // width of the editing box in twips, limited at load
    bool detcapvisible = false; // computed at load

    // Sets the caption; the first call loads the form.
    void setCaption(const QString &caption);
    void load();
    // The editing box's width in twips after load.
    int editWidthTwips() const { return m_widthTwips; }
    // n of F2 and F4: the number in "No. of Spaces", whole, 1 to 9, else 5.
    int blankCount() const;
    // The details frame ("Frame4"), the test library's frame and button ("Frame8", "cmdUpdate"), and the
    // numbered buttons ("Command1" to "Command10", the first at 0).
    QWidget *detailsFrame() const;
    QWidget *testLibraryFrame() const { return m_testLibrary; }
    QPushButton *updateTestLibraryButton() const { return m_updateTestLibrary; }
    QPushButton *numberButton(int index) const { return m_numberButtons.value(index); }

    // Commands, as the buttons, keys and toolbar run them.
    void runToolbar(const QString &tag);
    void ok();
    void findNext();
    void replaceSelection();
    void insertBlanks();
    void indentSelection();
    void spellCheck();
    void toggleSpecial();
    void insertSpecial(int index);
    void toggleTabSettings();
    void PRINTTXT();
    void newText();
    void openFile();
    void saveFile();
    void copySelection();
    void cutSelection();
    void paste();
    void showDetail();
    void copyDetail();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    QWidget *buildFormatRow();
    QWidget *buildFindRow();
    QWidget *buildDetails();
    void buildToolbar();
    void fillDetails();
    void addDetailRow(const QString &caption, const QString &rtf);
    bool handleKey(QObject *watched, QKeyEvent *key);
    void updateFormatControls();

    void toggleStyle(int &toggle, const std::function<void(QTextCharFormat &, bool)> &set);
    void invertStyle(const std::function<bool(const QTextCharFormat &)> &get,
                     const std::function<void(QTextCharFormat &, bool)> &set);
    void mergeFormat(const QTextCharFormat &format);
    void align(Qt::Alignment alignment);
    void toggleBullet();
    void chooseColor();
    void chooseFont();
    void applyFontName(const QString &name);
    void applyFontSize(const QString &size);
    bool saveAs(bool reportMissingName);
    void focusEditor();

    QToolBar *m_toolbar = nullptr;
    QTextEdit *m_editor = nullptr;
    QComboBox *m_fontCombo = nullptr;
    QComboBox *m_sizeCombo = nullptr;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QCheckBox *m_wholeWord = nullptr;
    QPushButton *m_replaceButton = nullptr;
    QLineEdit *m_spaces = nullptr;
    QGroupBox *m_tabSettings = nullptr;
    QGroupBox *m_details = nullptr;
    QList<QPushButton *> m_numberButtons;
    QWidget *m_testLibrary = nullptr;
    QPushButton *m_updateTestLibrary = nullptr;
    QTableWidget *m_detailGrid = nullptr;
    QTextEdit *m_detailText = nullptr;
    SpecialCharPalette *m_palette = nullptr;
    QList<QPushButton *> m_greenButtons;
    // Ctrl+B, Ctrl+I and Ctrl+U press them.
    QPushButton *m_bold = nullptr, *m_italic = nullptr, *m_underline = nullptr;

    int m_boldToggle = 0;
    int m_italicToggle = 0;
    int m_underlineToggle = 0;
    int m_widthTwips = 10200;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_firstActivation = true;
};

} // namespace drav
