#pragma once

#include "core/AppState.h"
#include "core/schema/Schema.h"
#include "core/settings/DefaultData.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TunRegistration.h"
#include "masters/forms/MasterCommands.h"
#include "masters/forms/MasterForm.h"
#include "shell/forms/MainWindow.h"
#include "support/DbTest.h"
#include "ui/UiTest.h"
#include "ui/picklist/Lookup.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

// A database prepared as at start-up, with the default data, and a manager logged on.
class MastersTest : public drav::test::DbTest {
protected:
    bool startsUpgraded() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        drav::registerSchema();
        drav::test::expectQuiet(drav::upgradeSchema(conn()));
        drav::test::expectQuiet(drav::registerSettings(&conn()));
        drav::reloadTunVars(&conn());
        drav::createDefaultData(&conn());
        drav::app().userName = QStringLiteral("ADMIN");
        drav::app().userLevel = drav::UserLevel::Manager;
        // The pick list the hooks open, as the program installs it at start-up.
        m_previousDoor = drav::setLookupDoor(drav::showLookup);
    }
    void TearDown() override
    {
        drav::setLookupDoor(m_previousDoor);
        delete m_form.data();
        DbTest::TearDown();
    }
    drav::MasterForm *open(drav::MasterDef def)
    {
        m_form = drav::MasterForm::openMaster(std::move(def), conn());
        if (m_form) drav::test::showActive(m_form);
        return m_form;
    }
    void click(const char *name)
    {
        m_form->button(QString::fromLatin1(name))->click();
        drav::test::settle();
    }
    // Types into a field and leaves it with Tab, as the user does.
    void type(const QString &column, const QString &text)
    {
        QWidget *c = m_form->control(column);
        c->setFocus();
        drav::test::settle();
        QTest::keyClicks(c, text);
        QTest::keyClick(c, Qt::Key_Tab);
        drav::test::settle();
    }
    QString text(const QString &column) const
    {
        return static_cast<QLineEdit *>(m_form->control(column))->text();
    }
    QPointer<drav::MasterForm> m_form;
    drav::LookupDoor m_previousDoor;
};
