// The ILVA part of the exchange file: the head of a form bound to DORVO with the signatory
// inside PREDIO, the soil's degradation, each sector with the surface of each of its
// curtains, each curtain as an activity with its species and rows, and the four protection
// measures.
#include "tformilva.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

namespace {

using componentes::campo;

} // namespace

// The body is written in a fixed order: the degradation memo, then the sectors, then each curtain
// with its rows, then the four protection measures.
QByteArray TFormILVA::ConstruirXML()
{
    NodosPredioXML::Cabecera cabecera;
    cabecera.firmaEnPredio = true;
    return NodosPredioXML::Exportacion(this, cabecera, [&](TXML &x, componentes::CursoresGuardados &cursores) {
        x.Hijo(QStringLiteral("RCC_ESTADO_DEGRADACION"), componentes::textoMemo(this, QStringLiteral("mem_est_deg")));

        Dataset *sectores = cursores(tabla(QStringLiteral("uso")));
        Dataset *cortinas = cursores(tabla(QStringLiteral("car")));
        Dataset *filas = cursores(tabla(QStringLiteral("car_det")));
        const QString grillaUso = QStringLiteral("dbgILVA_uso");
        // The surfaces of each sector's curtains, read in one pass without moving the curtains'
        // cursor: every move would reload the moved-to curtain's rows.
        QHash<QString, QStringList> superficiesDe;
        // superficiesDe maps a sector's text to the surfaces of its curtains, in record order. It
        // reads each record by index through valueAt rather than by moving the cursor.
        const Field *sectorCortina = campo(cortinas, QStringLiteral("num_sect"));
        const Field *superficie = campo(cortinas, QStringLiteral("sup"));
        // If any of these guards fails, the map stays empty and no sector gets a SUPERFICIE node.
        // For example, curtains (1, 2,5), (2, 4) and (1, 3) give "1" → ["2,5", "3"] and "2" →
        // ["4"].
        if (sectorCortina && superficie && cortinas->Active() && !cortinas->IsEmpty() && cortinas->CheckBrowseMode()) {
            const int registros = cortinas->RecordCount();
            for (int r = 0; r < registros; ++r) {
                const QVariant sector = cortinas->valueAt(r, sectorCortina);
                // Curtains with no sector are left out of the map.
                if (!sector.isNull())
                    superficiesDe[sectorCortina->textOf(sector)].append(superficie->textOf(cortinas->valueAt(r, superficie)));
            }
        }
        const Field *num = campo(sectores, QStringLiteral("num_sect"));
        const Field *vegetacion = campo(sectores, QStringLiteral("tip_veg"));
        const Field *uso = campo(sectores, QStringLiteral("uso"));
        const Field *capacidad = campo(sectores, QStringLiteral("cap_uso"));
        // The grid columns are looked up once, outside the loop, and reused for every sector.
        const TColumnaXML columnaVegetacion = hijosxml::columna(this, grillaUso, QStringLiteral("tip_veg"));
        const TColumnaXML columnaUso = hijosxml::columna(this, grillaUso, QStringLiteral("uso"));
        componentes::paraCadaRegistro(sectores, [&](int) {
            x.AbrirNodo(QStringLiteral("SECTOR"));
            x.Hijo(QStringLiteral("CODIGO"), num);
            x.Hijo(QStringLiteral("NUMERO"), num);
            x.Hijo(QStringLiteral("TIPO_VEGETACION"), vegetacion, columnaVegetacion);
            x.Hijo(QStringLiteral("USO_ACTUAL"), uso, columnaUso);
            x.Hijo(QStringLiteral("CLASE_CAP_USO"), capacidad);
            // A sector whose number is null gets no surfaces. Otherwise, each of its curtains'
            // non-empty surfaces becomes its own SUPERFICIE, passed through Mayusculas.
            if (num && !num->IsNull())
                for (const QString &sup : superficiesDe.value(num->Value().toString()))
                    if (!sup.isEmpty())
                        x.Hijo(QStringLiteral("SUPERFICIE"), Mayusculas(sup));
            x.CerrarNodo();
        });

        // Each curtain made current shows its own rows; its nodes are written row by row.
        componentes::paraCadaRegistro(cortinas, [&](int) {
            // There is one ACTIVIDAD per curtain, and each takes the next value of the ACSO_NUMERO
            // sequence.
            x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("100"));
            // AREA_BASAL carries the curtain's num_hil value.
            x.Hijo(QStringLiteral("AREA_BASAL"), campo(cortinas, QStringLiteral("num_hil")));
            x.Hijo(QStringLiteral("ANO"), campo(cortinas, QStringLiteral("ano")));
            x.Hijo(QStringLiteral("UNIDAD"), campo(cortinas, QStringLiteral("num_sect")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("2"));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(cortinas, QStringLiteral("sup")));
            x.Hijo(QStringLiteral("SUTI_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("ACSO_CORTINA"), campo(cortinas, QStringLiteral("num_cort")));
            x.Hijo(QStringLiteral("ACSO_AREA_RESIDUAL"), campo(cortinas, QStringLiteral("dis")));
            x.Hijo(QStringLiteral("ACSO_LONGITUD"), campo(cortinas, QStringLiteral("long")));
            // The rows are walked twice: first every species on its own, then one HILERA node per
            // row, each of which repeats its species.
            componentes::paraCadaRegistro(filas, [&](int) {
                x.Hijo(QStringLiteral("ESPECIE"), campo(filas, QStringLiteral("esp")), tsmEspecieKELU);
            });
            componentes::paraCadaRegistro(filas, [&](int) {
                x.AbrirNodo(QStringLiteral("HILERA"));
                x.Hijo(QStringLiteral("NUM_HILERA"), campo(filas, QStringLiteral("hil")));
                x.Hijo(QStringLiteral("DIST_IN_HILERA"), campo(filas, QStringLiteral("dis")));
                x.Hijo(QStringLiteral("TIPO_PLANTA"), campo(filas, QStringLiteral("tip_pla")));
                x.Hijo(QStringLiteral("ESPECIE"), campo(filas, QStringLiteral("esp")), tsmEspecieKELU);
                x.CerrarNodo();
            });
            x.CerrarNodo();
        });

        // Each measure pairs a restriction type with the memo "mem_" plus its suffix; for example,
        // "7" is written with the text of mem_mepr_est. MEPR_CODIGO comes from the sequence, not
        // from the pair.
        const QList<std::pair<const char *, const char *>> medidas = {
            {"1", "mepr_sue"}, {"2", "mepr_cur"}, {"3", "mepr_veg"}, {"7", "mepr_est"}};
        for (const auto &[restriccion, memo] : medidas) {
            x.AbrirNodo(QStringLiteral("MEDIDA_PROTECCION"));
            x.HijoSecuencia(QStringLiteral("MEPR_CODIGO"));
            x.Hijo(QStringLiteral("TIPO_RESTRICCION"), QLatin1String(restriccion));
            x.Hijo(QStringLiteral("DESCRIPCION"), componentes::textoMemo(this, QStringLiteral("mem_") + QLatin1String(memo)));
            x.CerrarNodo();
        }
    });
}
