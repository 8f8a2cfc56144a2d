// The ERTIV part of the exchange file: the head of a form bound to DORVO with the
// signatory after the adjoining rolls, the soils' observations, one RODAL per stand with
// its soil and a CARACT_ESPECIE per characterisation row of the stand, the cuts and then
// the reforestations numbered in that order, and the norm's protection measures.
#include "tformertiv.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

#include <utility>

namespace {

using componentes::campo;

// The agency's measures of protection of the resource that the norm prescribes.
constexpr int kMedidasProteccion[] = {9, 11, 12};

// The characterisation leaves, in the agency's order, by field.
const std::pair<QString, QString> kCaracterizacion[] = {
    {QStringLiteral("INTOLERANTE_DENS_MENOR_20"), QStringLiteral("nah_m20_int")},
    {QStringLiteral("TOLERANTE_DENS_MENOR_20"), QStringLiteral("nah_m20_tol")},
    {QStringLiteral("INTOLERANTE_DENS_ENTRE_5_40"), QStringLiteral("nah_5_40_int")},
    {QStringLiteral("TOLERANTE_DENS_ENTRE_5_40"), QStringLiteral("nah_5_40_tol")},
    {QStringLiteral("INTOLERANTE_DENS_TOTAL"), QStringLiteral("nah_tot_int")},
    {QStringLiteral("TOLERANTE_DENS_TOTAL"), QStringLiteral("nah_tot_tol")},
    {QStringLiteral("INTOLERANTE_AB_TOTAL"), QStringLiteral("ab_tot_int")},
    {QStringLiteral("TOLERANTE_AB_TOTAL"), QStringLiteral("ab_tot_tol")},
    {QStringLiteral("INTOLERANTE_AB_MAYOR_50"), QStringLiteral("ab_arb_int")},
    {QStringLiteral("TOLERANTE_AB_MAYOR_50"), QStringLiteral("ab_arb_tol")},
    {QStringLiteral("ESPECIE"), QStringLiteral("esp")},
};

} // namespace

// The shared Exportacion writes the head and the closing nodes. The lambda writes the ERTIV body,
// and every dataset it passes through cursores is restored by that shared code.
QByteArray TFormERTIV::ConstruirXML()
{
    NodosPredioXML::Cabecera cabecera;
    // Apart from this flag, which changes where the shared head places the signatory, the head
    // uses the default Cabecera.
    cabecera.firmaEnPredio = true;
    return NodosPredioXML::Exportacion(this, cabecera, [&](TXML &x, componentes::CursoresGuardados &cursores) {
        x.Hijo(QStringLiteral("RODAL_OBS"), componentes::textoMemo(this, QStringLiteral("mem_obs1")));

        Dataset *rodales = cursores(tabla(QStringLiteral("res")));
        Dataset *suelos = cursores(tabla(QStringLiteral("car_sue")));
        Dataset *especies = cursores(tabla(QStringLiteral("car")));
        // Both indexes group the soil and characterisation rows by stand number, so each stand
        // finds its rows without moving those cursors by hand. They are built after the datasets
        // are registered with cursores.
        const componentes::RegistrosPorClave suelosDe(suelos, QStringLiteral("num"));
        const componentes::RegistrosPorClave especiesDe(especies, QStringLiteral("num"));
        componentes::paraCadaRegistro(rodales, [&](int) {
            const Field *num = campo(rodales, QStringLiteral("num"));
            // A stand row without a num field gives a null key for both lookups below.
            const QVariant rodal = num ? num->Value() : QVariant();
            x.AbrirNodo(QStringLiteral("RODAL"));
            // CODIGO and NUMERO both take the stand number.
            x.Hijo(QStringLiteral("CODIGO"), num);
            x.Hijo(QStringLiteral("NUMERO"), num);
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(rodales, QStringLiteral("sup")));
            x.Hijo(QStringLiteral("SITUACION_TIPO"), campo(rodales, QStringLiteral("sit")));
            x.Hijo(QStringLiteral("DMC"), campo(rodales, QStringLiteral("dmc")));
            x.Hijo(QStringLiteral("PENDIENTE_MEDIA"), campo(rodales, QStringLiteral("pen")));
            x.Hijo(QStringLiteral("ARBOL_DOMINANTE"), campo(rodales, QStringLiteral("por")));
            x.Hijo(QStringLiteral("NUMERO_ESTRATO"), campo(rodales, QStringLiteral("num_estr")));
            x.Hijo(QStringLiteral("REGENERACION"), campo(rodales, QStringLiteral("reg")));
            bool conSuelo = false;
            suelosDe.paraCada(rodal, [&](int) {
                // std::exchange returns the previous value, so only a stand's first soil row is
                // written. With two soil rows for stand 1, the first call sees false and writes,
                // and the second sees true and returns.
                if (std::exchange(conSuelo, true))
                    return;
                x.Hijo(QStringLiteral("PROFUNDIDAD_EFECTIVA"), campo(suelos, QStringLiteral("prof")));
                // The roca value is written together with the roca column of the dbgERTIV_car_sue
                // grid.
                x.Hijo(QStringLiteral("TIPO_ROCA"), campo(suelos, QStringLiteral("roca")),
                       hijosxml::columna(this, QStringLiteral("dbgERTIV_car_sue"), QStringLiteral("roca")));
                x.Hijo(QStringLiteral("TIPO_SUELO_SV"), campo(suelos, QStringLiteral("tip_sue")));
            });
            // One CARACT_ESPECIE per characterisation row of this stand, with its leaves in the
            // order of kCaracterizacion.
            especiesDe.paraCada(rodal, [&](int) {
                x.AbrirNodo(QStringLiteral("CARACT_ESPECIE"));
                for (const auto &[tag, nombre] : kCaracterizacion)
                    x.Hijo(tag, campo(especies, nombre));
                x.CerrarNodo();
            });
            x.CerrarNodo();
        });

        // The activity sequence runs on from the cuts into the reforestations, so every cut is
        // numbered before the first reforestation.
        Dataset *cortas = cursores(tabla(QStringLiteral("act_cor")));
        componentes::paraCadaRegistro(cortas, [&](int) {
            x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("80"));
            x.Hijo(QStringLiteral("AREA_BASAL"), campo(cortas, QStringLiteral("ab")));
            // TIME_CODIGO is a fixed integer, 10 here and 4 for reforestations, not read from the
            // form.
            x.Hijo(QStringLiteral("TIME_CODIGO"), 10);
            x.Hijo(QStringLiteral("METODO_ACTIVIDAD"), campo(cortas, QStringLiteral("met_cor")));
            x.Hijo(QStringLiteral("SECTOR"), campo(cortas, QStringLiteral("sec")));
            x.Hijo(QStringLiteral("ANO"), campo(cortas, QStringLiteral("ano_cor")));
            x.Hijo(QStringLiteral("UNIDAD"), campo(cortas, QStringLiteral("num")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(cortas, QStringLiteral("sup_cpy")));
            x.Hijo(QStringLiteral("SUTI_CODIGO"), QStringLiteral("0"));
            x.CerrarNodo();
        });
        Dataset *reforestaciones = cursores(tabla(QStringLiteral("act_ref")));
        componentes::paraCadaRegistro(reforestaciones, [&](int) {
            x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("90"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(reforestaciones, QStringLiteral("num")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("SUTI_CODIGO"), QStringLiteral("0"));
            x.Hijo(QStringLiteral("SECTOR"), campo(reforestaciones, QStringLiteral("sec")));
            x.Hijo(QStringLiteral("ANO"), campo(reforestaciones, QStringLiteral("ano_ref")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(reforestaciones, QStringLiteral("sup_cpy")));
            x.Hijo(QStringLiteral("TIME_CODIGO"), 4);
            x.Hijo(QStringLiteral("METODO_ACTIVIDAD"), campo(reforestaciones, QStringLiteral("met_reg")));
            x.Hijo(QStringLiteral("DENSIDAD"), campo(reforestaciones, QStringLiteral("den")));
            // The reforestation species goes through tsmEspecieERTIV.
            x.Hijo(QStringLiteral("ESPECIE"), campo(reforestaciones, QStringLiteral("esp")), tsmEspecieERTIV);
            x.CerrarNodo();
        });

        // The agency's form has room for written measures; the norm prescribes its own.
        x.AbrirNodo(QStringLiteral("PROTECCION_RECURSO"));
        // These five elements are written with no value, so the node always carries them; they
        // come before the fixed measure codes.
        for (const char *vacio : {"PLAGA_MEDIDA_PREVENCION", "PLAGA_MEDIDA_CONTROL", "INCENDIO_MEDIDA_PREVENCION",
                                  "INCENDIO_MEDIDA_CONTROL", "OBSERVACION"})
            x.Hijo(QLatin1String(vacio));
        // The same three measure codes are always written, whatever the form holds.
        for (int codigo : kMedidasProteccion)
            x.Hijo(QStringLiteral("MEPR_CODIGO"), codigo);
        x.CerrarNodo();
    });
}
