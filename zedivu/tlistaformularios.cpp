/*
 * Turns each list question into one single-value query through Consulta. The query runs on the set
 * connection while it is open, and otherwise on the stored file, opened for that one query. entero
 * and texto are the two shapes of answer: entero converts the text to a number or -1, and texto
 * hands it back as read. The counts clamp -1 to 0, and the code-based lookups pass the code as the
 * only bound parameter.
 */
#include "tlistaformularios.h"

#include "connection.h"
#include "util_bbdd.h"

#include <algorithm>

int TListaFormularios::entero(const QString &sql, const QVariant &valor) const
{
    bool ok = false;
    // The count queries pass an invalid QVariant, so they bind no parameter at all.
    const QVariantList parametros = valor.isValid() ? QVariantList{valor} : QVariantList();
    const int n = (abierta() ? Consulta(m_conexion, sql, parametros) : Consulta(m_archivo, sql, parametros)).toInt(&ok);
    // An empty or non-numeric answer, as for a missing code or an unreadable database, gives -1.
    return ok ? n : -1;
}

QString TListaFormularios::texto(const QString &sql, const QVariant &valor) const
{
    // Always binds exactly one parameter; a missing row or a read failure gives "".
    return abierta() ? Consulta(m_conexion, sql, {valor}) : Consulta(m_archivo, sql, {valor});
}

bool TListaFormularios::abierta() const
{
    return m_conexion && m_conexion->isOpen();
}

int TListaFormularios::ObtenerCantidad() const
{
    // Clamps the -1 of an unreadable database to 0.
    return std::max(0, entero(QStringLiteral("SELECT count(*) FROM tiposolicitud"), QVariant()));
}

int TListaFormularios::ObtenerCombinaciones() const
{
    return std::max(0, entero(QStringLiteral("SELECT count(*) FROM formularios"), QVariant()));
}

int TListaFormularios::GetIndice(const QString &codigo) const
{
    return entero(QStringLiteral("SELECT tiso_numero FROM tiposolicitud WHERE tiso_abreviacion = ?"), codigo);
}

int TListaFormularios::GetCodigo(const QString &codigo) const
{
    return entero(QStringLiteral("SELECT tiso_codigo FROM tiposolicitud WHERE tiso_abreviacion = ?"), codigo);
}

QString TListaFormularios::GetAbreviacion(int i) const
{
    // List indexes start at 0 and tiso_numero at 1: i = 0 asks for tiso_numero 1.
    return texto(QStringLiteral("SELECT tiso_abreviacion FROM tiposolicitud WHERE tiso_numero = ?"), i + 1).toUpper();
}

QString TListaFormularios::GetNombre(const QString &codigo) const
{
    return texto(QStringLiteral("SELECT tiso_descripcion FROM tiposolicitud WHERE tiso_abreviacion = ?"), codigo);
}

QString TListaFormularios::GetNombreCompleto(const QString &codigo, int combinacion) const
{
    // The comparison ignores case, so "lumo" also takes the combination path; every other code
    // ignores combinacion.
    if (codigo.compare(QLatin1String("LUMO"), Qt::CaseInsensitive) != 0)
        return texto(QStringLiteral("SELECT tiso_desccompleta FROM tiposolicitud WHERE tiso_abreviacion = ?"), codigo);
    // Backslashes are removed from the stored title, e.g. "A\B" becomes "AB".
    return texto(QStringLiteral("SELECT form_titulo FROM formularios WHERE form_id = ?"), combinacion).remove(QLatin1Char('\\'));
}

QString TListaFormularios::GetCombinacionExtension(int id) const
{
    return texto(QStringLiteral("SELECT form_extension FROM formularios WHERE form_id = ?"), id).toUpper();
}

QString TListaFormularios::GetCombinacionNombre(int id) const
{
    return texto(QStringLiteral("SELECT form_descripcion FROM formularios WHERE form_id = ?"), id);
}

QString TListaFormularios::GetCombinacionPrincipal(int id) const
{
    return texto(QStringLiteral("SELECT form_principal FROM formularios WHERE form_id = ?"), id);
}

QString TListaFormularios::GetCombinacionSolicitud(int id) const
{
    return texto(QStringLiteral("SELECT form_solicitud FROM formularios WHERE form_id = ?"), id);
}

QString TListaFormularios::GetCombinacionOpcional1(int id) const
{
    return texto(QStringLiteral("SELECT form_opcional1 FROM formularios WHERE form_id = ?"), id);
}
