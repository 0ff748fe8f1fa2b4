#pragma once

#include "masters/forms/HookPrompt.h"
#include "masters/master/MasterModel.h"
#include "ui/keyboard/TypedChanges.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace drav {

class Grid;
class MasterDetailGrid;
class TypedEdits;

// The generic master form: one label and one entry control per field definition, the master's rows in a
// list panel, and the commands Add, Edit, Delete, List, Back, Next, Exit, Grid View and Print.
class MasterForm : public QWidget, public MasterContext, public TypedChanges {
    Q_OBJECT
public:
    MasterForm(MasterDef def, Connection &conn, QWidget *parent = nullptr);
    ~MasterForm() override;

    // Opens a master after checking the user's right to it; nothing when refused.
    static MasterForm *openMaster(MasterDef def, Connection &conn, QWidget *parent = nullptr);
    // A key that one master's screen answers itself (the item master's F5), by the master's tag; the hook
    // returns true when it took the key. `hint` names the key in the top band while records are browsed.
    using KeyHook = std::function<bool(MasterForm &form, int key)>;
    static void setKeyHook(const QString &tag, KeyHook hook, const QString &hint = {});

    MasterModel &model() { return m_model; }
    const QList<FieldLayout> &layouts() const { return m_layouts; }
    QWidget *control(const QString &column) const;
    QWidget *label(const QString &column) const;
    // A field's description label (a field with a master table), or null.
    QLabel *descriptionLabel(const QString &column) const;
    QPushButton *button(const QString &name) const;
    QString statusText() const;
    QString countText() const;
    bool inEntry() const { return m_inEntry; }
    Grid *listGrid() const { return m_list; }
    // The caller's box that receives the code of a record added for it.
    void setReturnBox(QLineEdit *box) { m_returnBox = box; }
    // F1, from any field or button: the help window with the form's help text and the master's own.
    QString helpText() const;
    void showHelp();
    // An entry the user typed into (or chose from a list in): Esc asks before leaving it.
    bool hasTypedChanges() const override;
    bool saveTypedChanges() override;

public slots:
    void doNewEntry();
    void addRecord();
    void editRecord();
    void deleteRecord();
    bool saveRecord();
    void cancelEntry();
    void moveBack();
    void moveNext();
    void listRecords();
    void exitForm();
    void openGridView();
    void openPrint();

    // MasterContext
public:
    QString tag() const override { return m_model.def().tag; }
    QString tableName() const override { return m_model.def().tabname; }
    bool isAdding() const override { return m_addnew; }
    Connection &connection() override { return m_model.connection(); }
    QStringList fieldColumns() const override;
    QVariant fieldValue(const QString &column) const override;
    void setFieldValue(const QString &column, const QVariant &value) override;
    void focusField(const QString &column) override;
    void enableField(const QString &column, bool enabled) override;
    QString rsetType() const override { return m_model.def().recordsetType; }
    QString currentCode() const override { return m_model.currentCode(); }
    QString editKey() const override { return m_editKey; }
    void requery() override;
    void showExisting(const QString &code) override;
    std::optional<QString> askText(const QString &told, const QString &prompt) override
    {
        return askHookText(told, prompt);
    }
    std::optional<QString> chooseFile(const FileRequest &request) override { return chooseHookFile(request); }
    bool fieldEnabled(const QString &column) const override;
    bool listAsked() const override { return m_listAsked; }
    bool hasDetailGrid() const override { return m_grid != nullptr; }
    int gridRows() const override;
    int gridCols() const override;
    QString gridCell(int row, int col) const override;
    void setGridCell(int row, int col, const QString &text) override;
    void addGridRow() override;
    bool gridEnabled() const override;
    void setGridEnabled(bool on) override;
    void focusGridCell(int row, int col) override;
    // The detail grid of a master that has one, else null.
    MasterDetailGrid *detailGrid() const { return m_grid; }
    int subGridRows(const QString &name) const override;
    QString subGridCell(const QString &name, int row, int col) const override;
    // A further grid by name, else null.
    MasterDetailGrid *subGrid(const QString &name) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The hint of the key hook set for the master's tag (setKeyHook); blank when none is.
    static QString keyHintFor(const QString &tag);
    void buildScreen();
    void buildButtons();
    void fitScreen();
    // The list's size for all its columns and rows, with its frame.
    QSize listWanted();
    void squeezeRows();
    QWidget *makeControl(int index, const FieldDef &f, const FieldLayout &l);
    void showRecord(const QString &code = {});
    void showRecordByKey(const QVariantMap &key);
    void setFieldsEnabled(bool on);
    void buildSubGrids(int top);
    // Opens the further grids for typing while the fields are open and each one's check field is ticked.
    void openSubGrids();
    void clearFields();
    void setBrowsing();
    void setEntering(const QString &status);
    void refreshList();
    void setStatus(const QString &text);
    bool checkKeys();
    bool allowed();
    bool runFieldCheck(int index);
    // F3 in a text field whose check is a pick list: the list opens whatever the field holds; a code chosen
    // there is the field's and the keyboard goes on to the next field. Any other field is left as it is (the
    // code field's uniqueness check has no list). False when F3 is not the field's.
    bool askFieldList(int index);
    void runEntryHook(int index);
    int fieldIndex(const QString &column) const;

    MasterModel m_model;
    QList<FieldLayout> m_layouts;
    QList<QWidget *> m_controls;
    QList<QLabel *> m_labels;
    QList<QLabel *> m_descriptions;
    QHash<QString, QPushButton *> m_buttons;
    QFrame *m_browseButtons = nullptr;
    QFrame *m_entryButtons = nullptr;
    QWidget *m_listFrame = nullptr; // the list panel, "List "
    Grid *m_list = nullptr;
    MasterDetailGrid *m_grid = nullptr;
    QList<MasterDetailGrid *> m_subGrids; // in the order of the master's subGrids
    QList<QLabel *> m_subCaptions;
    QLabel *m_statusCaption = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_keyHint = nullptr; // the hook's key, shown while browsing
    QPointer<QLineEdit> m_returnBox;
    QString m_editKey;
    QVariantMap m_editKeyValues;
    bool m_addnew = false;
    bool m_inEntry = false;
    bool m_indisblget = false;
    bool m_newentry = false;
    bool m_inEntryHook = false;
    bool m_listAsked = false;
    TypedEdits *m_typing = nullptr;
};

} // namespace drav
