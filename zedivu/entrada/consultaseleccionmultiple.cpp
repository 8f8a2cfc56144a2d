/*
 * Gives each multiple-selection list type a name, finds a type by its name, and builds the query
 * and parameters that fill its list from the species, fauna and year tables.
 */
#include "consultaseleccionmultiple.h"

#include <array>

namespace {

QString especieOrden(const char *codigo)
{
    // The code picks the ordering column: "kelu" orders by espe_kelu, then by description in the
    // ESPANOL collation.
    return QStringLiteral("SELECT espe_descripcion FROM especie ORDER BY espe_%1,espe_descripcion COLLATE ESPANOL").arg(QLatin1String(codigo));
}

const std::array<const char *, kCantidadTiposSeleccionMultiple> &nombres()
{
    // The names sit in the order of the enum's values, since a type's value is its index here; a
    // new type needs its name at the same place.
    static const std::array<const char *, kCantidadTiposSeleccionMultiple> n{
        "tsmNinguno",       "tsmAnoActualMax", "tsmEspecie",     "tsmEspecieTAMVO", "tsmEspecieQUIREL",
        "tsmEspecieCOBA",   "tsmEspecieERTIV", "tsmEspecieKELU", "tsmEspecieNativo", "tsmEspecieDALU",
        "tsmEspecieMARPO",  "tsmFlora",        "tsmFauna",       "tsmEspecieHARPE"};
    return n;
}

} // namespace

QString NombreSeleccionMultiple(TTipoSeleccionMultiple tipo)
{
    // at() throws for a value past the array instead of reading beyond it.
    return QLatin1String(nombres().at(std::size_t(tipo)));
}

bool TipoSeleccionMultiplePorNombre(const QString &nombre, TTipoSeleccionMultiple &tipo)
{
    // The name must match exactly, case included. When none matches, tipo is left as it was and
    // false is returned.
    for (int i = 0; i < kCantidadTiposSeleccionMultiple; ++i) {
        if (nombre == QLatin1String(nombres().at(std::size_t(i)))) {
            tipo = TTipoSeleccionMultiple(i);
            return true;
        }
    }
    return false;
}

ConsultaLista ConsultaSeleccionMultiple(TTipoSeleccionMultiple tipo, bool paraGrilla, int anoActual)
{
    switch (tipo) {
    case tsmNinguno:
        return {};
    case tsmAnoActualMax:
        // This is the one list with a parameter: the years whose id_ano is at most anoActual.
        return {QStringLiteral("SELECT ano FROM anos WHERE id_ano<=?"), {anoActual}};
    case tsmEspecie:
        return {QStringLiteral("SELECT espe_descripcion FROM especie ORDER BY espe_primera,espe_descripcion COLLATE ESPANOL"), {}};
    case tsmEspecieTAMVO:
        return {especieOrden("tamvo"), {}};
    case tsmEspecieQUIREL:
        return {especieOrden("quirel"), {}};
    case tsmEspecieCOBA:
        return {especieOrden("coba"), {}};
    case tsmEspecieERTIV:
        return {especieOrden("ertiv"), {}};
    case tsmEspecieKELU:
        return {especieOrden("kelu"), {}};
    case tsmEspecieNativo:
        return {paraGrilla ? QStringLiteral("SELECT espe_descripcion FROM especie WHERE espe_tipo=2 ORDER BY espe_primera,espe_descripcion COLLATE ESPANOL")
                           : QStringLiteral("SELECT espe_descripcion FROM especie WHERE espe_tipo = 2 ORDER BY espe_primera,espe_descripcion COLLATE ESPANOL"),
                {}};
    case tsmEspecieDALU:
        return {QStringLiteral("SELECT espe_descripcion FROM especie ORDER BY espe_tipo desc, espe_primera,espe_descripcion COLLATE ESPANOL"), {}};
    case tsmEspecieMARPO:
        return {QStringLiteral("SELECT espe_descripcion FROM especie ORDER BY espe_descripcion COLLATE ESPANOL"), {}};
    case tsmFlora:
        // The flora and fauna lists are only built for a grid; anywhere else the empty result
        // gives no list.
        if (!paraGrilla)
            return {};
        return {QStringLiteral("SELECT espe_descripcion FROM especie WHERE espe_conservacion = 1 ORDER BY espe_descripcion COLLATE ESPANOL"), {}};
    case tsmFauna:
        if (!paraGrilla)
            return {};
        // IFNULL keeps a missing name from turning the whole SQLite concatenation null, so each
        // entry reads as the description, the common name in brackets and a trailing blank.
        return {QStringLiteral("SELECT IFNULL(faun_descripcion,'') || ' (' || IFNULL(faun_nombrecomun,'') || ') ' FROM fauna ORDER BY faun_descripcion COLLATE ESPANOL"), {}};
    case tsmEspecieHARPE:
        return {QStringLiteral("SELECT espe_descripcion FROM especie WHERE espe_harpe = true ORDER BY espe_primera,espe_descripcion COLLATE ESPANOL"), {}};
    }
    // Reached only for a value outside the enum.
    return {};
}
