#include "admin/settings/MailKeyring.h"

#include "core/AppState.h"

#include <QDir>
#include <QFileInfo>

// GLib's D-Bus headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

namespace drav::mailkeyring {

namespace {

const SecretSchema *schema()
{
    static const SecretSchema s = {"org.dravolin.MailPassword",
                                   SECRET_SCHEMA_NONE,
                                   {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {"code", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                    {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

// The installation the passwords belong to: two installations on one desktop keep their own.
QByteArray folder()
{
    return QDir(appFolder()).canonicalPath().toUtf8();
}

QByteArray codeOf(const QString &code)
{
    return code.trimmed().toUpper().toUtf8();
}

// Whether a session bus can be reached without starting one: the session gives its address, or the user's bus
// socket is there. GLib would otherwise launch a bus of its own for the display.
bool sessionBusKnown()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

// The service for one piece of work, dropped after it, so a bus that changes or goes away is met afresh; a
// service that goes away while the program runs does not end the program with it (the session connection
// would otherwise).
class Session {
public:
    Session()
    {
        if (!sessionBusKnown()) return;
        GError *error = nullptr;
        m_service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
        if (m_service)
            g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(G_DBUS_PROXY(m_service)), FALSE);
        if (!error) return;
        g_error_free(error);
        if (m_service) g_object_unref(m_service);
        m_service = nullptr;
        secret_service_disconnect();
    }
    ~Session()
    {
        if (!m_service) return;
        g_object_unref(m_service);
        secret_service_disconnect();
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    explicit operator bool() const { return m_service != nullptr; }
    SecretService *service() const { return m_service; }

private:
    SecretService *m_service = nullptr;
};

GHashTable *attributes(const QByteArray &folderName, const QByteArray &code)
{
    return secret_attributes_build(schema(), "folder", folderName.constData(), "code", code.constData(),
                                   nullptr);
}

} // namespace

bool available()
{
    return bool(Session());
}

std::optional<QString> lookup(const QString &code)
{
    const Session s;
    if (!s) return std::nullopt;
    GHashTable *attrs = attributes(folder(), codeOf(code));
    GError *error = nullptr;
    SecretValue *value = secret_service_lookup_sync(s.service(), schema(), attrs, nullptr, &error);
    g_hash_table_unref(attrs);
    if (error) g_error_free(error);
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar *text = secret_value_get(value, &length);
    const QString password = QString::fromUtf8(text, qsizetype(length));
    secret_value_unref(value);
    return password;
}

bool store(const QString &code, const QString &password)
{
    const Session s;
    if (!s) return false;
    const QByteArray c = codeOf(code);
    GHashTable *attrs = attributes(folder(), c);
    const QByteArray secret = password.toUtf8();
    SecretValue *value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    const QByteArray label = "Dravolin mail password" + (c.isEmpty() ? QByteArray() : " (" + c + ")");
    GError *error = nullptr;
    const gboolean stored = secret_service_store_sync(s.service(), schema(), attrs, SECRET_COLLECTION_DEFAULT,
                                                      label.constData(), value, nullptr, &error);
    secret_value_unref(value);
    g_hash_table_unref(attrs);
    if (error) g_error_free(error);
    return stored;
}

bool clear(const QString &code)
{
    const Session s;
    if (!s) return false;
    GHashTable *attrs = attributes(folder(), codeOf(code));
    GError *error = nullptr;
    secret_service_clear_sync(s.service(), schema(), attrs, nullptr, &error);
    g_hash_table_unref(attrs);
    if (!error) return true;
    g_error_free(error);
    return false;
}

} // namespace drav::mailkeyring
