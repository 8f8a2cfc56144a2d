#pragma once
// Keys (stand, sector, area and curtain numbers) as the exchange file writes them. The
// file trims a value and puts it in capitals, so "1", "1 " and " 1" are one stand there,
// and "1a" and "1A" too: every key check and every rename compares keys that way, and a
// key is stored trimmed. Used by the key relations of ReglasFormulario, the curtains, the
// described uniqueness check and UpdateHijos.
#include <QString>
#include <QStringView>
#include <QStringList>
#include <QVariant>

class Connection;
class Field;

// The key as the file writes it.
QString ClaveEnArchivo(const QString &valor);

// `valor` without the blanks and control characters the file trims off both ends.
QStringView RecortadaComoEnArchivo(QStringView valor);
QString ClaveRecortada(const QString &valor);

// A text field holding blanks around its value gets the value alone (before a post).
// Other fields and null are left alone.
void RecortarClave(Field *campo);

// Some row of `origen` (a table name or a parenthesised query) other than the one whose
// `id` column holds `valorId` (any row, for a null `valorId`) carries in each of
// `columnas` the value of `valores` as the file would write it. Null values never match.
// A failed read counts as no repeat; its error goes to `error` when given.
bool ClaveRepetida(Connection *conexion, const QString &origen, const QStringList &columnas, const QVariantList &valores,
                   const QString &id, const QVariant &valorId, QString *error = nullptr);
