#include "admin/olderimport/DosConversion.h"

#include "admin/olderimport/OdbcSource.h"
#include "core/AppError.h"
#include "core/Utility.h"
#include "core/db/Connection.h"
#include "core/db/RowWriter.h"

namespace drav {

namespace {

// One old field and the column of ours that receives it.
struct FieldMap {
    const char *oldField;
    const char *column;
    bool number;
};

struct FileMap {
    const char *oldTable;
    const char *table;
    const char *progressCaption;
    const char *done;
    const char *name; // in messages
    std::vector<FieldMap> fields;
};

const FileMap &fileMap(DosFile file)
{
    // The tariff number of the old items has no column in our item master: it stays in the old file.
    static const FileMap items{"item",
                               "item",
                               "Converting Item File ",
                               "Item File has been Converted Successfully",
                               "Item File",
                               {{"code", "code", false},
                                {"Name", "name", false},
                                {"group", "grp", false},
                                {"rate", "rate", true},
                                {"prate", "prate", true},
                                {"taxrate", "taxp", true},
                                {"reolvl", "reorder", true},
                                {"shelf", "shelf", false},
                                {"batchyn", "batchopt", false},
                                {"unit", "UNIT", false}}};
    static const FileMap groups{"igroup",
                                "igroup",
                                "Converting ls File ",
                                "Item group File has been Converted Successfully",
                                "Item group File",
                                {{"code", "code", false},
                                 {"Name", "name", false},
                                 {"Main", "ismain", false},
                                 {"sgroup", "sgrp", false}}};
    return file == DosFile::Items ? items : groups;
}

// A missing old text comes over as the empty text, as a missing number comes over as 0: a null would bind
// as NULL.
QString oldText(const QVariant &v)
{
    const QString t = toText(v);
    return t.isNull() ? QStringLiteral("") : t;
}

} // namespace

Outcome convertDosFile(const OdbcSource &old, DosFile file, Connection &conn,
                       const std::function<void(const QString &caption)> &progress)
{
    const FileMap &map = fileMap(file);
    const QString oldTable = QString::fromLatin1(map.oldTable);
    const QString name = QString::fromLatin1(map.name);
    const QString nothingChanged =
        QStringLiteral("The %1 was not converted; nothing has been changed.\n").arg(name);
    if (!old.hasTable(oldTable))
        return Outcome::refused(
            nothingChanged + QStringLiteral("The data source %1 has no table %2.").arg(old.name(), oldTable),
            MsgIcon::Exclamation);
    // Read whole and checked before anything of ours goes.
    OldTable rows;
    try {
        rows = old.readTable(oldTable);
    } catch (const AppError &e) {
        return Outcome::refused(nothingChanged + e.message(), MsgIcon::Exclamation);
    }
    std::vector<int> at;
    for (const FieldMap &f : map.fields) {
        const int i = rows.columnIndex(QString::fromLatin1(f.oldField));
        if (i < 0)
            return Outcome::refused(nothingChanged +
                                        QStringLiteral("The table %1 of the data source %2 has no "
                                                       "column %3.")
                                            .arg(oldTable, old.name(), QString::fromLatin1(f.oldField)),
                                    MsgIcon::Exclamation);
        at.push_back(i);
    }
    const int codeAt = rows.columnIndex(QStringLiteral("code"));
    const QString table = QString::fromLatin1(map.table);
    try {
        Transaction tx(conn);
        conn.execute(QStringLiteral("delete from ") + table);
        for (const QVariantList &row : std::as_const(rows.rows)) {
            if (progress) progress(QString::fromLatin1(map.progressCaption) + toText(row.value(codeAt)));
            UpdateCollection cols;
            for (size_t k = 0; k < map.fields.size(); ++k) {
                const QVariant &v = row.value(at[k]);
                addUpdCol(cols, QString::fromLatin1(map.fields[k].column),
                          map.fields[k].number ? QVariant(toNumber(v)) : QVariant(oldText(v)));
            }
            writeTableRow(table, WriteMode::Insert, cols, {}, &conn);
        }
        tx.commit();
    } catch (const AppError &e) {
        return Outcome::refused(nothingChanged + e.message(), MsgIcon::Exclamation);
    }
    Outcome done;
    done.done = true;
    done.tell(QString::fromLatin1(map.done));
    return done;
}

} // namespace drav
