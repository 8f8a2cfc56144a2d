#pragma once
// The few reads of the main database that the main window makes at start-up and when a
// consultant is chosen. Every failure reads as "nothing found" and is logged.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

class Connection;

namespace ConsultasPpal {

// (form_extension, form_descripcion) of every combination, ordered by extension.
QList<QPair<QString, QString>> extensionesFormularios(const QString &bd);
// Whether table `consultor` holds `consId`.
bool existeConsultor(const QString &bd, int consId);
// "paterno materno, nombre" (apellidoPrimero) or "nombre paterno materno"; empty when absent.
QString nombreConsultor(const QString &bd, int consId, bool apellidoPrimero);

// A statement on the main database, its failure shown as Operacion shows it: through the
// forms' open connection `abierta` when there is one (opening the file `bd` again costs
// reading its whole schema), else on the file.
bool operacion(Connection *abierta, const QString &bd, const QString &sql, const QVariantList &params);

} // namespace ConsultasPpal
