/*
 * Lays out a printout on a preview canvas in millimetres, in two passes per block. While a block
 * is being recorded (Dibujar false, with a block open), cursor moves, font and brush changes and
 * boxes are measured and appended to a TSeccion instead of drawn. Imprimir then replays that list
 * with Dibujar true, first opening a new page if the recorded block ended below the usable height.
 * The preview's new-page callback (NuevaHojaVista) resets the cursor and replays the recorded
 * header on every page after the first. Boxes too tall for any page are cut between words by
 * cuadroPartido, which places the parts already recorded and carries the rest to new pages.
 */
#include "timpresion.h"

#include "tablaimpresa.h"

#include "dbcombobox.h"
#include "dbdateedit.h"
#include "dbedit.h"
#include "dblookupcombobox.h"
#include "dbmemo.h"
#include "field.h"
#include "tpgcanvas.h"
#include "tpggraphic.h"
#include "tpgpreview.h"
#include "tregistroimpresion.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Global written by table layout and read by its header and footer rows; 11 until a table changes
// it.
int tamano_fte_tabla = 11;

namespace {

// Shared by every TImpresion in the process and never reset, so PalabrasPartidas counts from
// program start.
int palabrasPartidas = 0;

TPgAlignment alineacionPg(TAlineamiento a)
{
    // taNinguno and taIzquierda both map to left justification.
    return a == taDerecha ? taRightJustify : (a == taCentrado ? taCenter : taLeftJustify);
}

// The text a field's value prints as.
QString textoDe(const Field *f)
{
    // A null field prints as an empty string.
    return f ? f->AsString() : QString();
}

} // namespace

TImpresion::TImpresion(TPgPreview *vista)
    : Vista(vista)
    , Lienzo(&vista->Canvas())
{
    Vista->Margins().GetLeftMargin().SetAsMm(MARGEN_IZQ);
    Vista->Margins().GetRightMargin().SetAsMm(MARGEN_DER);
    Vista->Margins().GetTopMargin().SetAsMm(MARGEN_SUP);
    Vista->Margins().GetBottomMargin().SetAsMm(MARGEN_INF);
    // Every page the preview opens, including those opened by NewPage calls in this file, runs the
    // set-up below; the handler is unbound in the destructor so the preview never calls into a
    // destroyed object.
    Vista->OnNewPage = [this](TPgPreview *) { NuevaHojaVista(); };
    // Sets the usable size and default font for the page the preview already holds; no header or
    // step log exists yet, so only that part runs.
    NuevaHojaVista();
}

TImpresion::~TImpresion()
{
    if (Vista)
        Vista->OnNewPage = nullptr;
}

// --- document

void TImpresion::IniDocumento()
{
    // Paired with EndUpdate in FinDocumento.
    Vista->BeginUpdate();
}

void TImpresion::FinDocumento()
{
    // The last block of a printout (signatures, city and date) is often not followed by a
    // Seccion; it belongs on the page all the same.
    if (m_seccion) {
        Imprimir(m_seccion.get());
        m_seccion.reset();
    }
    // Dropping the header stops any later page from replaying it.
    m_encabezado.reset();
    Vista->EndUpdate();
    Vista->FirstPage();
}

void TImpresion::SetTamano(double ancho, double alto)
{
    Vista->SetPageSize(alto, ancho, gmMillimeters);
}

void TImpresion::NuevaHojaVista()
{
    Lienzo->SetMeasurement(gmMillimeters);
    AnchoUtil = Vista->GetPageWidth().GetAsMm() - MARGEN_IZQ - MARGEN_DER;
    // RESERVA_PIE keeps room at the bottom, so AltoUtil is smaller than the space between the top
    // and bottom margins.
    AltoUtil = Vista->GetPageHeight().GetAsMm() - MARGEN_SUP - MARGEN_INF - RESERVA_PIE;
    PosX = 0;
    PosY = 0;
    if (m_registro) {
        TPasoImpresion paso;
        paso.tipo = TPasoImpresion::PaginaNueva;
        // Logged with the page count at the moment the page is set up, so the first page logs as
        // page 1 only if the preview holds one page then.
        paso.pagina = Vista->GetNumPages();
        paso.ancho = Vista->GetPageWidth().GetAsMm();
        paso.alto = Vista->GetPageHeight().GetAsMm();
        paso.apaisada = paso.ancho > paso.alto;
        m_registro->Pasos.append(paso);
    }
    // On page 1 the header has not been recorded yet (FinEncabezado draws it itself), so only
    // later pages replay it; the replay leaves PosY right below the header.
    if (Vista->GetNumPages() > 1 && m_encabezado) {
        // The block that asked for the page goes on with the font and brush it had.
        const TPgFont fuenteAntes = Lienzo->GetFont();
        const TPgBrush brochaAntes = Lienzo->GetBrush();
        Imprimir(m_encabezado.get());
        Lienzo->GetFont() = fuenteAntes;
        Lienzo->GetBrush() = brochaAntes;
    } else {
        // A fresh first page starts in the default 12-point, non-bold, black font.
        Lienzo->SetFontValues(FUENTE_IMPRESION, 12, 0, clBlack);
    }
}

// --- cursor

TDimensiones TImpresion::DeltaX(double dx)
{
    // Recording the move as a relative step is what lets Imprimir replay the block from a
    // different PosYInicio, for example at the top of a new page.
    if (!Dibujar && m_seccion)
        m_seccion->Agregar(teMovimientoX, QString(), false, taNinguno, 0, 0, dx);
    PosX += dx;
    return {dx, 0};
}

TDimensiones TImpresion::DeltaY(double dy)
{
    if (!Dibujar && m_seccion)
        m_seccion->Agregar(teMovimientoY, QString(), false, taNinguno, 0, dy, 0);
    PosY += dy;
    return {0, dy};
}

TDimensiones TImpresion::Cr()
{
    // Recorded as a relative move of -PosX, not an absolute reset, so replay stays correct
    // wherever the block starts.
    return DeltaX(-PosX);
}

double TImpresion::lineaMm()
{
    // The height of "@" in the current font serves as one line; Lf and the CrLf variants move by
    // all, half or a quarter of it.
    return Lienzo->TextHeight(QStringLiteral("@")).GetAsMm();
}

TDimensiones TImpresion::Lf()
{
    return DeltaY(lineaMm());
}

TDimensiones TImpresion::CrLf()
{
    Cr();
    return Lf();
}

TDimensiones TImpresion::CrLf2()
{
    Cr();
    return DeltaY(lineaMm() / 2);
}

TDimensiones TImpresion::CrLf4()
{
    Cr();
    return DeltaY(lineaMm() / 4);
}

// --- blocks and pages

void TImpresion::nuevaSeccion(double inicio)
{
    m_seccion = std::make_unique<TSeccion>();
    m_seccion->PosYInicio = inicio;
    // A block is drawn in the font it was measured in, not in the one that the blocks
    // measured after it left on the canvas.
    if (Lienzo) {
        const TPgFont &f = Lienzo->GetFont();
        // Bold is encoded in the Alto slot as 1 and the size in Ancho, matching how Imprimir
        // decodes teCambioFont.
        m_seccion->Agregar(teCambioFont, f.Name, false, taNinguno, 0, (f.Style & fsBold) != 0 ? 1 : 0, f.Size);
    }
}

void TImpresion::IniEncabezado()
{
    nuevaSeccion(0);
}

void TImpresion::FinEncabezado()
{
    Cr();
    // m_seccion is left null here, so the next Seccion call has nothing to place and only opens a
    // new block.
    m_encabezado = std::move(m_seccion);
    Imprimir(m_encabezado.get());
    // Imprimir leaves PosY at the end of the replayed header, which becomes the top of the content
    // area on later pages.
    PosYEncabezado = PosY;
}

void TImpresion::Seccion()
{
    if (m_seccion)
        Imprimir(m_seccion.get());
    // The new block starts where the placed one ended, since Imprimir leaves PosY after its last
    // recorded move.
    nuevaSeccion(PosY);
}

void TImpresion::Imprimir(TSeccion *seccion)
{
    if (!seccion)
        return;
    PosX = 0;
    // A block that draws nothing (line feeds only) never opens a page of its own: the next
    // visible block does, if it must.
    bool visible = false;
    for (int i = 0; i < seccion->Count() && !visible; ++i)
        visible = seccion->Get(i).Tipo == teTexto || seccion->Get(i).Tipo == teCuadro || seccion->Get(i).Tipo == teImagen;
    // PosY here is where recording left the cursor, that is the bottom of the block as measured;
    // greater than AltoUtil means it would run past the usable area.
    if (visible && PosY > AltoUtil) {
        Vista->NewPage();
        // NewPage has already run NuevaHojaVista, which replayed the header and left PosY below
        // it, so the block restarts there.
        seccion->PosYInicio = PosY;
    }
    PosY = seccion->PosYInicio;
    // Set only after the page check: the header replay inside NewPage ends with Dibujar false, and
    // setting it earlier would be undone.
    Dibujar = true;
    for (int i = 0; i < seccion->Count(); ++i) {
        const TElementoSeccion &e = seccion->Get(i);
        switch (e.Tipo) {
        case teMovimientoX:
            PosX += e.Ancho;
            break;
        case teMovimientoY:
            PosY += e.Alto;
            break;
        case teTexto:
            // Clears the pen so any frame rectangle is drawn without an outline;
            // DibujarCuadroTexto restores a solid pen afterwards.
            Lienzo->GetPen().Style = psClear;
            DibujarCuadroTexto(e.Ancho, e.Alto, e.Texto, e.Alineamiento, e.Margen, e.Marco);
            break;
        case teCuadro:
            DibujarCuadroTexto(e.Ancho, e.Alto, e.Texto, e.Alineamiento, e.Margen, e.Marco);
            break;
        case teImagen:
            DibujarImagen(e.Texto, e.Margen);
            break;
        case teCambioFont:
            // Decodes the font step: Ancho holds the size (0 keeps the current one) and Alto is 1
            // for bold.
            aplicarFuente(e.Texto, e.Ancho > 0 ? int(std::lround(e.Ancho)) : 0, e.Alto == 1);
            break;
        case teCambioBrush:
            if (e.Ancho > 0)
                Lienzo->GetBrush().Color = TColor(std::lround(e.Ancho));
            break;
        case teCambioPagina:
            break;
        }
    }
    PosX = 0;
    Dibujar = false;
}

void TImpresion::NuevaPagina(TOrientacion orientacion)
{
    if (m_seccion) {
        Imprimir(m_seccion.get());
        m_seccion.reset();
    }
    // Pushing the cursor past the usable height makes the next visible block open a new page in
    // Imprimir.
    PosY = AltoUtil + 1;
    if (orientacion == toApaisado && Vista->Orientation() != gmLandscape) {
        // The preview turns every page; the pages already printed keep their orientation.
        QList<TPgOrientation> anteriores;
        // Pages are numbered from 1.
        for (int p = 1; p <= Vista->GetNumPages(); ++p)
            anteriores.append(Vista->Page(p)->Orientation());
        // Setting landscape turns every page of the preview, so each earlier page then gets its
        // saved orientation back.
        Vista->SetOrientation(gmLandscape);
        for (int p = 1; p <= anteriores.size(); ++p)
            Vista->Page(p)->SetOrientation(anteriores.at(p - 1));
        // Recomputed at once because NuevaHojaVista only runs when the next page is opened, and
        // blocks recorded before then must already measure against the landscape width.
        AnchoUtil = Vista->GetPageWidth().GetAsMm() - MARGEN_IZQ - MARGEN_DER;
        AltoUtil = Vista->GetPageHeight().GetAsMm() - MARGEN_SUP - MARGEN_INF - RESERVA_PIE;
    }
    nuevaSeccion(PosY);
}

// --- text

void TImpresion::aplicarFuente(const QString &nombre, int tamano, bool negrita)
{
    TPgFont &f = Lienzo->GetFont();
    if (!nombre.isEmpty())
        f.Name = nombre;
    if (tamano > 0)
        f.Size = tamano;
    // The style is replaced rather than combined, so any style other than bold is dropped on every
    // font change.
    f.Style = negrita ? TPgFontStyles(fsBold) : TPgFontStyles(0);
}

void TImpresion::fuente(const QString &nombre, int tamano, bool negrita)
{
    aplicarFuente(nombre, tamano, negrita);
    // Applied to the canvas at once so the block's following measurements use it, and recorded so
    // the replay draws with the same font.
    if (!Dibujar && m_seccion)
        m_seccion->Agregar(teCambioFont, nombre, false, taNinguno, 0, negrita ? 1 : 0, tamano);
}

void TImpresion::brocha(int color)
{
    if (color > 0)
        Lienzo->GetBrush().Color = TColor(color);
    if (!Dibujar && m_seccion)
        m_seccion->Agregar(teCambioBrush, QString(), false, taNinguno, 0, 0, color);
}

double TImpresion::AlturaCuadroTexto(double ancho, const QString &texto)
{
    // The width is scaled by 100 and rounded to an integer before being passed to TextBoxHeight.
    return Lienzo->TextBoxHeight(qint32(std::lround(ancho * 100)), texto).GetAsMm();
}

TDimensiones TImpresion::ComunTexto(const QString &texto, TAlineamiento alineamiento)
{
    const double w = Lienzo->TextExtent(texto).Width.GetAsMm();
    // The box is the text width plus HOLGURA_TEXTO, capped at the usable width; a longer text
    // keeps the full width and wraps into a taller box.
    const double b = AnchoUtil >= w + HOLGURA_TEXTO ? w + HOLGURA_TEXTO : AnchoUtil;
    // The alignment move is relative to the current PosX and is not undone, so alignment assumes
    // the cursor is at the left edge; for example with AnchoUtil 180 and a 50 mm box, right
    // alignment moves 130 mm and centring 65 mm.
    if (alineamiento == taDerecha)
        DeltaX(AnchoUtil - b);
    else if (alineamiento == taCentrado)
        DeltaX((AnchoUtil - b) / 2);
    const double h = AlturaCuadroTexto(b, texto);
    return cuadroPartido(teTexto, b, h, texto, alineamiento, 0, false);
}

TDimensiones TImpresion::Texto(const QString &texto, TAlineamiento alineamiento)
{
    fuente(FUENTE_IMPRESION, 11, false);
    const TDimensiones r = ComunTexto(texto, alineamiento);
    // ComunTexto leaves the cursor at the box's top-left, so the caller moves it past the box.
    DeltaX(r.Ancho);
    DeltaY(r.Alto);
    return r;
}

TDimensiones TImpresion::Titulo(const QString &texto)
{
    fuente(FUENTE_IMPRESION, 14, true);
    const TDimensiones r = ComunTexto(texto, taCentrado);
    // Restores 12-point normal so the text that follows is not bold.
    fuente(FUENTE_IMPRESION, 12, false);
    DeltaX(r.Ancho);
    DeltaY(r.Alto);
    return r;
}

TDimensiones TImpresion::SubTitulo(const QString &texto, TAlineamiento alineamiento)
{
    fuente(FUENTE_IMPRESION, 12, true);
    const TDimensiones r = ComunTexto(texto, alineamiento);
    fuente(FUENTE_IMPRESION, 12, false);
    DeltaX(r.Ancho);
    DeltaY(r.Alto);
    return r;
}

TDimensiones TImpresion::CuadroTexto(double ancho, double alto, const QString &texto, TAlineamiento alineamiento,
                                     double margen, bool marco)
{
    // Recorded whole and never cut across pages, unlike the boxes placed through cuadroPartido.
    if (m_seccion)
        m_seccion->Agregar(teCuadro, texto, marco, alineamiento, margen, alto, ancho);
    const TDimensiones r = DibujarCuadroTexto(ancho, alto, texto, alineamiento, margen, marco);
    DeltaX(r.Ancho);
    DeltaY(r.Alto);
    return r;
}

TDimensiones TImpresion::DibujarCuadroTexto(double ancho, double alto, const QString &texto,
                                            TAlineamiento alineamiento, double margen, bool marco)
{
    if (Dibujar) {
        const double x = MARGEN_IZQ + PosX;
        const double y = MARGEN_SUP + PosY;
        // The frame encloses the text area plus the margin on each side.
        if (marco)
            Lienzo->Rectangle(x, y, x + ancho + 2 * margen, y + alto + 2 * margen);
        Lienzo->GetPen().Style = psClear;
        // taNinguno draws only the frame, with no text.
        const bool conTexto = alineamiento == taIzquierda || alineamiento == taDerecha || alineamiento == taCentrado;
        if (conTexto)
            Lienzo->TextBoxExt(x + margen, y + margen, x + margen + ancho, y + margen + alto, texto,
                               alineacionPg(alineamiento), vaTop, gmMillimeters);
        if (m_registro && (marco || conTexto)) {
            TPasoImpresion paso;
            paso.tipo = marco ? TPasoImpresion::Cuadro : TPasoImpresion::Texto;
            paso.pagina = Vista->GetNumPages();
            paso.x = x;
            paso.y = y;
            paso.ancho = ancho + 2 * margen;
            paso.alto = alto + 2 * margen;
            paso.texto = conTexto ? texto : QString();
            paso.marco = marco;
            paso.tamanoFuente = Lienzo->GetFont().Size;
            paso.negrita = (Lienzo->GetFont().Style & fsBold) != 0;
            paso.alineamiento = alineamiento;
            m_registro->Pasos.append(paso);
        }
    }
    Lienzo->GetPen().Style = psSolid;
    // The returned size includes both margins and is the same whether or not anything was drawn,
    // so measuring and drawing agree.
    return {ancho + 2 * margen, alto + 2 * margen};
}

// --- labelled fields

TDimensiones TImpresion::Campo(const QString &etiqueta, const QString &valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor, posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const Field *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, textoDe(valor), posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const QLineEdit *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor ? valor->text() : QString(), posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const DBEdit *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor ? textoDe(valor->field()) : QString(), posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const DBDateEdit *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor ? valor->text() : QString(), posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const DBComboBox *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor ? textoDe(valor->field()) : QString(), posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const DBMemo *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor ? valor->toPlainText() : QString(), posicion);
}

TDimensiones TImpresion::Campo(const QString &etiqueta, const DBLookupComboBox *valor, TLabelPosition posicion)
{
    return TextoCampo(etiqueta, valor ? valor->currentText() : QString(), posicion);
}

TDimensiones TImpresion::TextoCampo(const QString &etiqueta, const QString &valorDado, TLabelPosition posicion)
{
    fuente(FUENTE_IMPRESION, 11, false);
    TDimensiones l;
    if (!etiqueta.isEmpty())
        l = ComunTexto(etiqueta + QLatin1Char(' '), taIzquierda);
    if (posicion == lpLeft)
        DeltaY(-0.5);
    // An empty value prints as 22 spaces so its box still has a visible width.
    const QString valorEntero = valorDado.isEmpty() ? QString(22, QLatin1Char(' ')) : valorDado;
    fuente(FUENTE_IMPRESION, 12, false);
    if (posicion == lpAbove) {
        DeltaY(l.Alto);
    } else if (posicion == lpLeft) {
        DeltaX(l.Ancho);
        DeltaY(-0.5);
    }
    // The value box may use only what is left of the line to the right of the cursor.
    double b = AnchoUtil - PosX;
    const double necesario = Lienzo->TextWidth(valorEntero).GetAsMm() + HOLGURA_TEXTO;
    // A value wider than the rest of the line wraps; a word in it longer than the line (a
    // code, a link) is broken over lines rather than run off the sheet.
    const QString valor = b < necesario ? palabrasQueCaben(valorEntero, b - HOLGURA_TEXTO, false) : valorEntero;
    // A value that fits gets a box just as wide as it needs.
    if (b > necesario)
        b = necesario;
    const double h = AlturaCuadroTexto(b, valor);
    // Box margin of 0.6 mm on each side.
    const TDimensiones v = cuadroPartido(teCuadro, b, h, valor, taIzquierda, 0.6, false);

    TDimensiones r;
    if (posicion == lpLeft) {
        // Returns the cursor to the label's left edge and partly undoes the upward shifts, so the
        // field is measured from where it started.
        DeltaX(-l.Ancho);
        r.Ancho = l.Ancho + v.Ancho;
        DeltaY(0.5);
        r.Alto = l.Alto + v.Alto;
    } else {
        // Above (and the positions forms do not use): the label over the box.
        if (posicion == lpAbove)
            DeltaY(-l.Alto);
        r.Ancho = std::max(l.Ancho, v.Ancho);
        r.Alto = l.Alto + v.Alto;
    }
    DeltaX(r.Ancho);
    DeltaY(r.Alto);
    return r;
}

// --- words wider than their box

int TImpresion::PalabrasPartidas()
{
    return palabrasPartidas;
}

double TImpresion::anchoPalabra(const QString &palabra)
{
    const TPgFont &f = Lienzo->GetFont();
    const bool negrita = (f.Style & fsBold) != 0;
    // The cache is only cleared when size or boldness changes, so it holds widths for one size and
    // weight at a time.
    if (f.Size != m_tamanoPalabras || negrita != m_negritaPalabras) {
        m_anchosPalabras.clear();
        m_tamanoPalabras = f.Size;
        m_negritaPalabras = negrita;
    }
    auto it = m_anchosPalabras.constFind(palabra);
    if (it == m_anchosPalabras.cend())
        it = m_anchosPalabras.insert(palabra, double(Lienzo->TextExtent(palabra).Width.GetAsMm()));
    return it.value();
}

QString TImpresion::palabrasQueCaben(const QString &texto, double ancho, bool contar)
{
    if (!Lienzo || ancho <= 0)
        return texto;
    static const QRegularExpression palabras(QStringLiteral("\\S+"));
    QString r;
    qsizetype desde = 0;
    for (auto it = palabras.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString palabra = m.captured();
        // Words that fit are left untouched and are copied along with the gap text on the next
        // break or at the end.
        if (anchoPalabra(palabra) <= ancho)
            continue;
        // Whole letters per line, as many as the cell holds; at least one, however narrow.
        r += texto.mid(desde, m.capturedStart() - desde);
        QString linea;
        for (const QChar c : palabra) {
            // A new line starts only when adding the letter would overflow and the line already
            // holds at least one letter, so a cell narrower than a single letter still gets one
            // per line.
            if (!linea.isEmpty() && anchoPalabra(linea + c) > ancho) {
                r += linea + QLatin1Char('\n');
                linea.clear();
            }
            linea += c;
        }
        r += linea;
        desde = m.capturedEnd();
        if (contar)
            ++palabrasPartidas;
    }
    // Zero means no word was broken, so the original string is returned unchanged.
    if (desde == 0)
        return texto;
    return r + texto.mid(desde);
}

// --- tables

TDimensiones TImpresion::Tabla(DBGrid *grid)
{
    // A temporary TablaImpresa does the layout through this object's own recording steps.
    return TablaImpresa(*this).Tabla(grid);
}

// --- boxes cut over pages

TDimensiones TImpresion::cuadroPartido(TTipoElemento tipo, double ancho, double alto, const QString &texto,
                                       TAlineamiento alineamiento, double margen, bool marco)
{
    // What the block holds above the box goes with it to a fresh page.
    const double enPaginaNueva = m_seccion ? AltoUtil - PosYEncabezado - (PosY - m_seccion->PosYInicio) : 0;
    // A box that fits on a fresh page is recorded whole; if it does not fit on the current page,
    // Imprimir moves the whole block later.
    if (!m_seccion || Dibujar || alto + 2 * margen <= enPaginaNueva) {
        if (m_seccion)
            m_seccion->Agregar(tipo, texto, marco, alineamiento, margen, alto, ancho);
        return DibujarCuadroTexto(ancho, alto, texto, alineamiento, margen, marco);
    }
    const double x = PosX;
    QString resto = texto;
    double altoUltima = 0;
    for (bool paginaNueva = false;; paginaNueva = true) {
        // Room left on the current page below the cursor, after the margins above and below the
        // text.
        const double libre = AltoUtil - PosY - 2 * margen;
        const double necesario = AlturaCuadroTexto(ancho, resto);
        QString cola;
        const QString parte = necesario <= libre ? resto : cabezaQueCabe(ancho, resto, libre, cola);
        // The first pass may find no room; after moving the block, paginaNueva is true on the next
        // pass.
        if (parte.isEmpty() && !paginaNueva) {
            // Not a line fits under what the block holds: the block starts a new page.
            bloqueAPaginaNueva();
            continue;
        }
        if (parte.isEmpty()) {
            // Not a word fits a whole page: nothing better than printing it as it is.
            m_seccion->Agregar(tipo, resto, marco, alineamiento, margen, necesario, ancho);
            altoUltima = necesario;
            break;
        }
        // The cursor is not moved past a part; the part's height is only kept for the final
        // adjustment.
        altoUltima = parte == resto ? necesario : AlturaCuadroTexto(ancho, parte);
        m_seccion->Agregar(tipo, parte, marco, alineamiento, margen, altoUltima, ancho);
        if (parte == resto)
            break;
        resto = cola;
        // Places what is recorded so far, opens a page (which replays the header) and goes on
        // recording below it; Imprimir reset PosX, so DeltaX restores the box's column.
        seguirEnPaginaNueva();
        DeltaX(x);
    }
    // The rest of the block goes on as a block of its own, from where the whole box would
    // have started: the caller's moves below the box land below its last part.
    Seccion();
    DeltaX(x);
    // The caller then moves down by the whole box height, alto plus both margins; for a 300 mm box
    // whose last part is 40 mm, this moves -260 and the caller +300 plus the margins, a net 40 mm
    // plus the margins.
    DeltaY(altoUltima - alto);
    return {ancho + 2 * margen, alto + 2 * margen};
}

QString TImpresion::cabezaQueCabe(double ancho, const QString &texto, double alto, QString &resto)
{
    QList<qsizetype> cortes; // where a word starts after white space, and the end
    // Cut points are the starts of words that follow white space, and the text's end; "ab cd"
    // gives 3 and 5.
    for (qsizetype i = 1; i < texto.size(); ++i)
        if (texto.at(i - 1).isSpace() && !texto.at(i).isSpace())
            cortes.append(i);
    cortes.append(texto.size());
    const auto cabeza = [&texto](qsizetype corte) {
        QString c = texto.left(corte);
        // Trailing white space is dropped from a head, so "ab " measures as "ab".
        while (!c.isEmpty() && c.back().isSpace())
            c.chop(1);
        return c;
    };
    // Heights grow with the head: the longest head that fits is found by halving.
    qsizetype bajo = 0;
    qsizetype alto_ = cortes.size() - 1;
    qsizetype mejor = -1;
    while (bajo <= alto_) {
        const qsizetype medio = (bajo + alto_) / 2;
        // Binary search over the cut points, relying on box height never shrinking as the head
        // grows; the small tolerance keeps a head whose height equals the limit from being
        // rejected by rounding.
        if (AlturaCuadroTexto(ancho, cabeza(cortes.at(medio))) <= alto + 1e-9) {
            mejor = medio;
            bajo = medio + 1;
        } else {
            alto_ = medio - 1;
        }
    }
    if (mejor < 0) {
        resto = texto;
        return {};
    }
    // The remainder starts at the next word, so leading white space is not carried over.
    resto = texto.mid(cortes.at(mejor));
    return cabeza(cortes.at(mejor));
}

void TImpresion::seguirEnPaginaNueva()
{
    Seccion();
    Vista->NewPage();
    // PosY is now right below the replayed header, the new block's start.
    m_seccion->PosYInicio = PosY;
}

void TImpresion::bloqueAPaginaNueva()
{
    // The part of the block already recorded keeps its height, so the cursor moves down by the
    // same amount below the new page's header.
    const double dentro = PosY - m_seccion->PosYInicio;
    const double x = PosX;
    Vista->NewPage();
    m_seccion->PosYInicio = PosY;
    PosY += dentro;
    PosX = x;
}


void TImpresion::avisar(const QString &aviso)
{
    // Each distinct warning is kept once, in the order first met.
    if (!m_avisos.contains(aviso))
        m_avisos.append(aviso);
}

std::shared_ptr<TPgGraphic> TImpresion::imagen(const QString &archivo)
{
    if (auto it = m_imagenes.constFind(archivo); it != m_imagenes.constEnd())
        return it.value();
    std::shared_ptr<TPgGraphic> g;
    if (!QFileInfo::exists(archivo)) {
        avisar(QStringLiteral("Archivo %1 no existe").arg(archivo));
    } else {
        const QImage img(archivo);
        if (img.isNull())
            avisar(QStringLiteral("Archivo %1 no es una imagen legible").arg(archivo));
        else
            g = TPgGraphic::FromBitmap(img);
    }
    // Failures are cached as null too, so a missing or unreadable file is checked and warned about
    // only once.
    m_imagenes.insert(archivo, g);
    return g;
}

TDimensiones TImpresion::DibujarImagen(const QString &archivo, double escala)
{
    const std::shared_ptr<TPgGraphic> g = imagen(archivo);
    // No image gives a zero size and draws nothing.
    if (!g)
        return {};
    // The size is the graphic's size on the canvas times escala.
    const TDimensiones r{escala * double(Lienzo->GraphicWidth(*g).GetAsMm()), escala * double(Lienzo->GraphicHeight(*g).GetAsMm())};
    if (Dibujar) {
        const double x = MARGEN_IZQ + PosX;
        const double y = MARGEN_SUP + PosY;
        Lienzo->Draw(x, y, g, escala);
        if (m_registro) {
            TPasoImpresion paso;
            paso.tipo = TPasoImpresion::Imagen;
            paso.pagina = Vista->GetNumPages();
            paso.x = x;
            paso.y = y;
            paso.ancho = r.Ancho;
            paso.alto = r.Alto;
            paso.texto = archivo;
            m_registro->Pasos.append(paso);
        }
    }
    return r;
}

TDimensiones TImpresion::Imagen(const QString &archivo, double escala, TAlineamiento alineamiento)
{
    // An image always starts at the left edge of the line.
    Cr();
    const TDimensiones r = DibujarImagen(archivo, escala);
    if (alineamiento == taDerecha)
        DeltaX(AnchoUtil - r.Ancho);
    else if (alineamiento == taCentrado)
        DeltaX(AnchoUtil / 2 - r.Ancho / 2);
    else
        DeltaX(0);
    if (m_seccion)
        m_seccion->Agregar(teImagen, archivo, false, alineamiento, escala, 0, 0);
    DeltaX(r.Ancho);
    DeltaY(r.Alto);
    return r;
}
