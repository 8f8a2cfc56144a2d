// The ESKA part of the exchange file: the head of a form bound to DORVO, then per sector its
// data and the cause of its justification, the resolutions and the bonuses received.
#include "tformeska.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "xml/hijosxml.h"
#include "xml/txml.h"

namespace {

using componentes::campo;

// TIPO_UNIDAD "2" (a sector) and its number, first in a per-sector node.
void unidadSector(TXML &x, const Dataset *ds)
{
    // Both UNIDAD and TIPO_UNIDAD are read at the current record of whichever dataset is passed,
    // so the caller must already be positioned on the row it is writing; UNIDAD takes
    // num_sect_look rather than num_sect.
    x.Hijo(QStringLiteral("UNIDAD"), campo(ds, QStringLiteral("num_sect_look")));
    x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("2"));
}

} // namespace

// The body has a fixed order: every sector first, then every resolution, then every bonus.
// Resolutions and bonuses are not nested inside their sector's node; each one names its sector
// through unidadSector instead.
QByteArray TFormESKA::ConstruirXML()
{
    return NodosPredioXML::Exportacion(this, NodosPredioXML::CabeceraEstudio(), [&](TXML &x, componentes::CursoresGuardados &cursores) {
        // Every dataset goes through cursores before it is walked, and the justifications go
        // through it before their index is built on them.
        Dataset *sectores = cursores(tabla(QStringLiteral("ant_des")));
        Dataset *justificaciones = cursores(tabla(QStringLiteral("jus")));
        // The justifications are indexed by num_sect once, so each sector finds its own rows by
        // value instead of scanning the whole table for every sector.
        const componentes::RegistrosPorClave justificacionesDe(justificaciones, QStringLiteral("num_sect"));
        componentes::paraCadaRegistro(sectores, [&](int) {
            // If the field is missing, num is null. A null num still writes CODIGO and NUMERO, and
            // then looks up justifications under an invalid QVariant.
            const Field *num = campo(sectores, QStringLiteral("num_sect"));
            x.AbrirNodo(QStringLiteral("SECTOR"));
            x.Hijo(QStringLiteral("CODIGO"), num);
            x.Hijo(QStringLiteral("NUMERO"), num);
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(sectores, QStringLiteral("sup_cal")));
            x.Hijo(QStringLiteral("SUPERFICIE_DESAFECTAR"), campo(sectores, QStringLiteral("sup_des")));
            x.Hijo(QStringLiteral("CLASE_CAP_USO"), campo(sectores, QStringLiteral("cap")));
            x.Hijo(QStringLiteral("TIPO_SUELO"), campo(sectores, QStringLiteral("sue")));
            // The vegetation value is written together with the veg column of the dbgESKA_ant_des
            // grid, which is passed as the third argument.
            x.Hijo(QStringLiteral("TIPO_VEGETACION"), campo(sectores, QStringLiteral("veg")),
                   hijosxml::columna(this, QStringLiteral("dbgESKA_ant_des"), QStringLiteral("veg")));
            // The first justification of the sector, in record order.
            bool causa = false;
            // For example, if sector 3 has justifications with causes A then B, only A is written.
            // A sector with no justification gets no CAUSA_DESAFECTACION node at all.
            justificacionesDe.paraCada(num ? num->Value() : QVariant(),
                                            [&](int) {
                                                if (!causa)
                                                    x.Hijo(QStringLiteral("CAUSA_DESAFECTACION"),
                                                           campo(justificaciones, QStringLiteral("cau")));
                                                // The flag is set on the first match, so every later
                                                // match for the same sector writes nothing.
                                                causa = true;
                                            });
            // This closes SECTOR only after the justification lookup, so the cause stays inside
            // the sector's node.
            x.CerrarNodo();
        });

        Dataset *resoluciones = cursores(tabla(QStringLiteral("ant_res")));
        // There is one RESOLUCION per resolution row, in record order, with no filtering by
        // sector.
        componentes::paraCadaRegistro(resoluciones, [&](int) {
            x.AbrirNodo(QStringLiteral("RESOLUCION"));
            unidadSector(x, resoluciones);
            x.Hijo(QStringLiteral("NRO_CALIFICACION"), campo(resoluciones, QStringLiteral("ctapf_no")));
            x.Hijo(QStringLiteral("FECHA_CALIFICACION"), campo(resoluciones, QStringLiteral("ctapf_fec")));
            x.Hijo(QStringLiteral("NRO_PLANMANEJO"), campo(resoluciones, QStringLiteral("pm_no")));
            x.Hijo(QStringLiteral("FECHA_PLANMANEJO"), campo(resoluciones, QStringLiteral("pm_fec")));
            x.CerrarNodo();
        });
        Dataset *bonos = cursores(tabla(QStringLiteral("ant_bon")));
        // The bonuses follow the same pattern as the resolutions: one node per row, which names
        // its sector and then lists the bonus data as stored.
        componentes::paraCadaRegistro(bonos, [&](int) {
            x.AbrirNodo(QStringLiteral("ANTECEDENTE_BONIFICACION"));
            unidadSector(x, bonos);
            x.Hijo(QStringLiteral("TIPO_BONIFICACION"), campo(bonos, QStringLiteral("tip_bon")));
            x.Hijo(QStringLiteral("NRO_RESOLUCION"), campo(bonos, QStringLiteral("num_res")));
            x.Hijo(QStringLiteral("FECHA"), campo(bonos, QStringLiteral("fec")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(bonos, QStringLiteral("sup")));
            x.Hijo(QStringLiteral("MONTO"), campo(bonos, QStringLiteral("mon")));
            x.CerrarNodo();
        });
    });
}
