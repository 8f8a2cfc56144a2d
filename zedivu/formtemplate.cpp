/*
 * Turns a form description into database statements: it creates each table's data columns, fills
 * its described rows and indexes its detail keys and unique fields. statements checks every
 * default and cell value against its column type through storedValue and literal before any
 * database is touched. indexes supplies the CREATE INDEX statements, which addIndexes can also
 * apply to an existing file. write runs all statements in one transaction into a temporary file
 * beside the target. It moves that file onto the target only when every step succeeded, so a
 * failure leaves any existing file as it was.
 */
#include "formtemplate.h"

#include "chileantext.h"
#include "connection.h"
#include "sqlidentifier.h"
#include "transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

QString FormTemplate::declaredType(const ColumnDescription &column)
{
    switch (column.type) {
    case FieldType::Integer: return QStringLiteral("INTEGER");
    case FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case FieldType::Float: return QStringLiteral("DOUBLE");
    // A text column without a positive size is declared VARCHAR(20).
    case FieldType::Text: return QStringLiteral("VARCHAR(%1)").arg(column.size > 0 ? column.size : 20);
    case FieldType::Memo: return QStringLiteral("TEXT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::DateTime: return QStringLiteral("DATETIME");
    // The auto-increment column is itself the primary key, declared inline.
    case FieldType::AutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // Reached only for a type value outside the listed cases.
    return QStringLiteral("TEXT");
}

namespace {

// The stored form of a value written in a description; false when it does not fit.
bool storedValue(const ColumnDescription &c, const QString &text, QVariant &out)
{
    switch (c.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        bool ok = false;
        // Whole numbers must parse completely. out gets the parsed value (0 on failure) either
        // way, and the result reports whether it fits.
        const qlonglong v = text.toLongLong(&ok);
        out = v;
        return ok;
    }
    case FieldType::Float: {
        // An unparsable decimal fails and leaves 0 in out.
        const auto v = ChileanText::toDouble(text);
        out = v.value_or(0);
        return v.has_value();
    }
    case FieldType::Boolean:
        // Accepts 1 or true and 0 or false, the words in any case, stored as the integers 1 and 0.
        // Anything else fails with out untouched.
        if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            out = 1;
        else if (text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            out = 0;
        else
            return false;
        return true;
    case FieldType::DateTime: {
        const auto v = ChileanText::toDateTime(text);
        // out is set only when the text parses as a date.
        if (v)
            out = ChileanText::toStorage(*v);
        return v.has_value();
    }
    case FieldType::Text:
        out = text;
        // A text fits only when it is no longer than the column's size: 25 characters into size 20
        // fail.
        return text.size() <= c.size;
    case FieldType::Memo:
        out = text;
        return true;
    }
    return false;
}

// A default as an SQL literal: numbers as they are, texts quoted with doubled quotes.
QString literal(const QVariant &v)
{
    // A text such as O'Higgins becomes 'O''Higgins'.
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    // Integers, including booleans stored as 1 and 0, print as their digits.
    return v.toString();
}

} // namespace

bool FormTemplate::statements(const FormDescription &form, QList<Statement> &out, QString *error)
{
    // Errors are prefixed with form.where for the offending line. Statements appended before the
    // failure stay in out.
    auto fail = [&](int line, const QString &text) {
        if (error)
            *error = form.where(line) + text;
        return false;
    };
    for (const TableDescription &t : form.tables) {
        QStringList defs;
        for (const ColumnDescription &c : t.columns) {
            // Only data columns become table columns; other kinds such as lookups exist only in
            // the form.
            if (c.kind != ColumnDescription::Kind::Data)
                continue;
            QString def = SqlIdentifier::quoted(c.name) + QLatin1Char(' ') + declaredType(c);
            if (!c.defaultValue.isEmpty()) {
                QVariant v;
                // A default is checked and converted like a cell value, so a boolean default
                // "true" is written as DEFAULT 1.
                if (!storedValue(c, c.defaultValue, v))
                    return fail(c.line, QStringLiteral("el valor por omisión \"%1\" no corresponde al tipo de \"%2\"").arg(c.defaultValue, c.name));
                def += QStringLiteral(" DEFAULT ") + literal(v);
            }
            defs << def;
        }
        out << Statement{QStringLiteral("CREATE TABLE %1 (%2)").arg(SqlIdentifier::quoted(t.name), defs.join(QStringLiteral(", "))), {}};
        QList<QList<QPair<QString, QString>>> rows = t.rows;
        // A main table always gets at least one row, inserted with all defaults.
        if (t.main && rows.isEmpty())
            rows << QList<QPair<QString, QString>>();
        for (const auto &row : rows) {
            // An empty row has no columns to name, so it inserts defaults only.
            if (row.isEmpty()) {
                out << Statement{QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlIdentifier::quoted(t.name)), {}};
                continue;
            }
            QStringList cols, marks;
            QVariantList params;
            for (const auto &cell : row) {
                const ColumnDescription *c = t.column(cell.first);
                QVariant v;
                // Each cell must name a data column of the table. A failing cell reports the
                // table's line.
                if (!c || c->kind != ColumnDescription::Kind::Data || !storedValue(*c, cell.second, v))
                    return fail(t.line, QStringLiteral("el valor \"%1\" no corresponde a la columna \"%2\" de \"%3\"").arg(cell.second, cell.first, t.name));
                cols << SqlIdentifier::quoted(c->name);
                marks << QStringLiteral("?");
                // Values go as bound parameters in cell order, matching the ? marks, so texts need
                // no quoting here.
                params << v;
            }
            out << Statement{QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(SqlIdentifier::quoted(t.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))), params};
        }
    }
    // Indexes follow all tables and rows, so they are built over the inserted rows.
    out << indexes(form);
    return true;
}

QList<FormTemplate::Statement> FormTemplate::indexes(const FormDescription &form)
{
    QList<Statement> out;
    // Names take the form ix_<table>_<columns joined by _> in lower case: table Muestra on
    // Sitio;Fecha gives ix_muestra_sitio_fecha. IF NOT EXISTS lets the same index be requested
    // twice, as when a one-field detail key is also a unique field, or applied again by
    // addIndexes.
    const auto index = [&out](const QString &table, const QStringList &columns) {
        QStringList quoted;
        for (const QString &c : columns)
            quoted << SqlIdentifier::quoted(c);
        const QString name = QStringLiteral("ix_%1_%2").arg(table, columns.join(QLatin1Char('_'))).toLower();
        out << Statement{QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                             .arg(SqlIdentifier::quoted(name), SqlIdentifier::quoted(table), quoted.join(QStringLiteral(", "))),
                         {}};
    };
    for (const TableDescription &t : form.tables) {
        // Only detail tables (those with a master) index their link fields, split on ';' with
        // empty parts skipped.
        if (t.master.isEmpty())
            continue;
        QStringList columns;
        for (const QString &name : t.detailFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            columns << name.trimmed();
        if (!columns.isEmpty())
            index(t.name, columns);
    }
    // A unique field is looked up on every post of its row (a table's rows posted in turn
    // would otherwise scan the table once per row).
    for (const ValidationDescription &v : form.validations) {
        // Validations naming an unknown table or field add nothing. The index uses the column's
        // own spelling of the name.
        const TableDescription *t = form.table(v.table);
        if (!t)
            continue;
        for (const ValidationDescription::Entry &e : v.entries)
            if (e.flags.contains(QLatin1String("tvUnico")) && t->column(e.field))
                index(t->name, {t->column(e.field)->name});
    }
    return out;
}

bool FormTemplate::addIndexes(const FormDescription &form, const QString &path, QString *error)
{
    const QList<Statement> sql = indexes(form);
    // With nothing to index, the file is not even opened.
    if (sql.isEmpty())
        return true;
    Connection conn;
    // Opened read-write without the create mode that write uses.
    bool ok = conn.open(path, Connection::ReadWrite);
    if (ok) {
        Transaction tx(conn);
        for (const Statement &s : sql) {
            ok = conn.exec(s.sql, s.params);
            if (!ok)
                break;
        }
        // Commit is attempted only when every statement ran.
        ok = ok && tx.commit();
    }
    if (!ok && error)
        *error = QStringLiteral("No se pudieron indexar las tablas de %1: %2").arg(path, conn.lastError().text());
    // Closed on every path, including a failed open.
    conn.close();
    return ok;
}

bool FormTemplate::write(const FormDescription &form, const QString &path, QString *error)
{
    QList<Statement> sql;
    // Statements are built and checked before any folder or file is made, so a bad description
    // leaves the disk untouched.
    if (!statements(form, sql, error))
        return false;
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        if (error)
            *error = QStringLiteral("No se pudo crear la carpeta %1").arg(target.absolutePath());
        return false;
    }
    // A unique name beside the target, so that the rename cannot cross file systems.
    QString temporary;
    {
        // The leading dot and XXXXXX make a hidden, unique sibling name. With auto-remove off, the
        // file outlives probe, which closes at the end of this block, so the connection can then
        // open it.
        QTemporaryFile probe(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
        probe.setAutoRemove(false);
        if (!probe.open()) {
            if (error)
                *error = QStringLiteral("No se pudo crear un archivo temporal en %1").arg(target.absolutePath());
            return false;
        }
        temporary = probe.fileName();
    }
    bool ok = false;
    {
        Connection conn;
        if (conn.open(temporary, Connection::ReadWriteCreate)) {
            Transaction tx(conn);
            ok = true;
            for (const Statement &s : std::as_const(sql)) {
                if (!conn.exec(s.sql, s.params)) {
                    ok = false;
                    break;
                }
            }
            // Table creation, rows and indexes commit together or not at all.
            ok = ok && tx.commit();
        }
        if (!ok && error)
            *error = QStringLiteral("No se pudo generar %1: %2").arg(path, conn.lastError().text());
        // The connection is closed before the rename, so the finished file is not held open while
        // it moves.
        conn.close();
    }
    // Any existing target is left untouched until this rename of the finished temporary file.
    if (ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        ok = false;
        if (error)
            *error = QStringLiteral("No se pudo reemplazar %1").arg(path);
    }
    // On any failure the temporary file is deleted, whether or not the database was written into
    // it.
    if (!ok)
        QFile::remove(temporary);
    return ok;
}
