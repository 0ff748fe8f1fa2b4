#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drav {

class Connection;
class NumberBox;

// "Change Item code length" (frmChangeICodeLen): items with codes longer than the length get codes of a
// new series, carried into every table that holds item codes.
class ItemCodeLengthForm : public QWidget {
    Q_OBJECT
public:
    explicit ItemCodeLengthForm(Connection &conn, QWidget *parent = nullptr);
    NumberBox *lengthBox() const { return m_length; }
    QLineEdit *prefixBox() const { return m_prefix; }
    QPushButton *updateButton() const { return m_update; }
    void update();

private:
    int length() const;

    Connection &m_conn;
    NumberBox *m_length = nullptr;
    QLineEdit *m_prefix = nullptr;
    QPushButton *m_update = nullptr;
};

// "Change Item Code" (frmchnicode), with "Merge Item Code", and "Change the Ledger Account Code" (chnacode):
// a master record's new code carried into every column that holds it, or one item's rows moved to another.
class CodeChangeForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Item, Ledger };
    CodeChangeForm(Connection &conn, Kind kind, QWidget *parent = nullptr);
    QRadioButton *mergeOption() const { return m_merge; }
    QLineEdit *oldBox() const { return m_oldCode; }
    QLineEdit *newBox() const { return m_newCode; }
    QPushButton *okButton() const { return m_ok; }
    void apply();

private:
    bool merging() const;
    QString pick(const QString &typed, bool items) const;
    void setCaptions();

    Connection &m_conn;
    Kind m_kind;
    QRadioButton *m_change = nullptr;
    QRadioButton *m_merge = nullptr;
    QLabel *m_oldCodeLabel = nullptr;
    QLabel *m_newCodeLabel = nullptr;
    QLineEdit *m_oldCode = nullptr;
    QLineEdit *m_newCode = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace drav
