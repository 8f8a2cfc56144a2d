#pragma once
// An owner and a representative as long as real ones come, as a consultant types them into
// a property's persons: two given names and two Mapuche surnames, an address with its
// sector, a commune of a long name. For the tests of printouts.
#include "filasprueba.h"
#include "util_bbdd.h"

inline ValoresFila PropietarioLargo()
{
    return {{"rut", QStringLiteral("15678901")}, {"dv", QString(DigitoVerificador(QStringLiteral("15678901")))},
            {"nom", QStringLiteral("JUAN CARLOS")}, {"pat", QStringLiteral("HUENCHUMÁN")}, {"mat", QStringLiteral("QUINTUPRAY")},
            {"dom", QStringLiteral("Camino a Bahía Mansa km 14, sector Pucatrihue")}, {"ciu", QStringLiteral("Osorno")},
            {"com", QStringLiteral("10306")}, {"fono", QStringLiteral("+56 9 8765 4321")}};
}

inline ValoresFila RepresentanteLargo()
{
    return {{"rut", QStringLiteral("16789012")}, {"dv", QString(DigitoVerificador(QStringLiteral("16789012")))},
            {"nom", QStringLiteral("MARÍA ANGÉLICA")}, {"pat", QStringLiteral("ÑANCUPIL")}, {"mat", QStringLiteral("CALFUCURÁ")},
            {"dom", QStringLiteral("Pasaje Los Copihues 1587, Villa Alborada")}, {"ciu", QStringLiteral("Temuco")},
            {"com", QStringLiteral("09112")}, {"fono", QStringLiteral("+56 45 221 3344")}};
}

// `valores` without the fields `ds` lacks (a representative's telephone where the form
// keeps none).
inline ValoresFila CamposDe(const Dataset *ds, const ValoresFila &valores)
{
    ValoresFila presentes;
    for (const auto &v : valores)
        if (ds->FindField(QLatin1String(v.first)))
            presentes << v;
    return presentes;
}
