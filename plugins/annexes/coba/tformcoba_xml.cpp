// The COBA part of the exchange file: the form with its signatory and the property of the
// document's DORVO form, the stands, one activity per thinning, then a cut and a
// reforestation per harvest row, numbered in that order, and the norm's protection
// measures.
#include "tformcoba.h"

#include "componentesformulario.h"
#include "predio/nodospredioxml.h"
#include "xml/txml.h"

namespace {

using componentes::campo;

// The agency's measures of protection of the resource that the norm prescribes.
constexpr int kMedidasProteccion[] = {9, 11, 12};

// Writes the COBA nodes under PREDIO on the form's writer; the cursors it moves are put
// back when it goes away.
class ExportacionCoba
{
public:
    // Keeps the writer by reference and the form by pointer, so the exporter must not outlive
    // either; ConstruirXML creates it in a nested scope for this reason.
    ExportacionCoba(TFormCOBA *form, TXML &xml)
        : x(xml)
        , form(form)
    {
    }

    void rodales()
    {
        // Passing the stand table through cursores records its position so that it is put back
        // when the exporter is destroyed. A missing or closed table writes no RODAL node, but the
        // stand observation below is still written.
        Dataset *rodales = cursores(componentes::tabla(form, QStringLiteral("car")));
        if (rodales && rodales->Active()) {
            x.AbrirNodo(QStringLiteral("RODAL"), rodales);
            // CODIGO and NUMERO both take the stand number from field num.
            x.HijoCampo(QStringLiteral("CODIGO"), QStringLiteral("num"));
            x.HijoCampo(QStringLiteral("NUMERO"), QStringLiteral("num"));
            x.HijoCampo(QStringLiteral("SUPERFICIE"), QStringLiteral("sup"));
            x.HijoCampo(QStringLiteral("ANO_PLANTACION"), QStringLiteral("ano"));
            // The species goes through tsmEspecieCOBA, while the reforestation's species further
            // down uses tsmEspecie.
            x.HijoCampo(QStringLiteral("ESPECIE"), QStringLiteral("esp"), tsmEspecieCOBA);
            x.HijoCampo(QStringLiteral("PENDIENTE_MEDIA"), QStringLiteral("pen"));
            x.HijoCampo(QStringLiteral("DENSIDAD"), QStringLiteral("den"));
            x.CerrarNodo();
        }
        // Goes through literal, so a blank observation memo writes no RODAL_OBS element.
        literal(QStringLiteral("RODAL_OBS"), componentes::textoMemo(form, QStringLiteral("mem_obs1")));
    }

    // Thinnings first, then each harvest row as its cut and its reforestation.
    void actividades()
    {
        Dataset *raleos = cursores(componentes::tabla(form, QStringLiteral("act_ral")));
        componentes::paraCadaRegistro(raleos, [&](int) {
            x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
            // The sequence is shared by all three loops, in the order they write. With two
            // thinnings and three harvest rows, the three cuts are numbered after both thinnings,
            // and the three reforestations come after all the cuts.
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("SUTI_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("60"));
            x.Hijo(QStringLiteral("DENSIDAD"), campo(raleos, QStringLiteral("den_des")));
            x.Hijo(QStringLiteral("NRO_ACTIVIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("ANO"), campo(raleos, QStringLiteral("ano")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(raleos, QStringLiteral("num")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(raleos, QStringLiteral("sup_look")));
            x.Hijo(QStringLiteral("DAP"), campo(raleos, QStringLiteral("dap")));
            x.Hijo(QStringLiteral("DENSIDAD_ANTES"), campo(raleos, QStringLiteral("den_ant_look")));
            x.Hijo(QStringLiteral("INTENSIDAD_RALEO"), campo(raleos, QStringLiteral("int")));
            x.CerrarNodo();
        });
        // This dataset is walked twice below, so every cut is written before any reforestation;
        // they are not interleaved row by row.
        Dataset *cosechas = cursores(componentes::tabla(form, QStringLiteral("act_cor_ref")));
        componentes::paraCadaRegistro(cosechas, [&](int) {
            x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("70"));
            x.Hijo(QStringLiteral("SUTI_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("ANO"), campo(cosechas, QStringLiteral("ano_cor")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(cosechas, QStringLiteral("num")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(cosechas, QStringLiteral("sup_cor_look")));
            x.CerrarNodo();
        });
        // The second pass over the same harvest rows writes each row's reforestation, using its
        // own year, species, density and surface fields.
        componentes::paraCadaRegistro(cosechas, [&](int) {
            x.AbrirNodo(QStringLiteral("ACTIVIDAD"));
            x.HijoSecuencia(QStringLiteral("ACSO_NUMERO"));
            x.Hijo(QStringLiteral("SUTI_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("ESAC_CODIGO"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("TIPO_ACTIVIDAD"), QStringLiteral("90"));
            x.Hijo(QStringLiteral("DENSIDAD"), campo(cosechas, QStringLiteral("den")));
            x.Hijo(QStringLiteral("ESPECIE"), campo(cosechas, QStringLiteral("esp")), tsmEspecie);
            x.Hijo(QStringLiteral("ANO"), campo(cosechas, QStringLiteral("ano_ref")));
            x.Hijo(QStringLiteral("TIPO_UNIDAD"), QStringLiteral("1"));
            x.Hijo(QStringLiteral("UNIDAD"), campo(cosechas, QStringLiteral("num")));
            x.Hijo(QStringLiteral("SUPERFICIE"), campo(cosechas, QStringLiteral("sup_ref_look")));
            x.CerrarNodo();
        });
        // Joins the two memos with a space. When both are blank the result is a single space,
        // which literal trims to nothing, so no element is written. When one is blank, the extra
        // space is kept in the written text.
        literal(QStringLiteral("PROGRAMA_OBS"), componentes::textoMemo(form, QStringLiteral("mem_obs2")) + QLatin1Char(' ')
                                                    + componentes::textoMemo(form, QStringLiteral("mem_obs3")));
    }

    void proteccion()
    {
        // The three fixed measure codes are always written, whatever the form holds.
        x.AbrirNodo(QStringLiteral("PROTECCION_RECURSO"));
        for (int codigo : kMedidasProteccion)
            x.Hijo(QStringLiteral("MEPR_CODIGO"), codigo);
        x.CerrarNodo();
    }

    // This member is public so that ConstruirXML can register the main table as well; every
    // dataset passed through it is restored when the exporter is destroyed.
    componentes::CursoresGuardados cursores;

private:
    // An empty text writes no element.
    void literal(const QString &tag, const QString &valor)
    {
        // Only the emptiness test uses the trimmed text; the value is written as it was given.
        if (!valor.trimmed().isEmpty())
            x.Hijo(tag, valor);
    }

    TXML &x;
    TFormCOBA *form;
};

} // namespace

// Returns an empty array when there is no writer or the main table is missing or closed.
QByteArray TFormCOBA::ConstruirXML()
{
    Dataset *ppal = componentes::tabla(this, QString());
    if (!XML || !ppal || !ppal->Active())
        return {};
    // The writer is cleared so that each call produces a fresh document.
    XML->Limpiar();
    {
        // The exporter lives only in this block, so every saved cursor is restored before the two
        // open nodes are closed and the text is read.
        ExportacionCoba exportacion(this, *XML);
        Dataset *principal = exportacion.cursores(ppal);
        // Encabezado leaves two nodes open, PREDIO inside FORMULARIO; the COBA nodes go under
        // PREDIO, and both are closed after the block.
        NodosPredioXML::Encabezado(*XML, this, principal);
        exportacion.rodales();
        exportacion.actividades();
        exportacion.proteccion();
    }
    XML->CerrarNodo(); // PREDIO
    XML->CerrarNodo(); // FORMULARIO
    return XML->Texto();
}
