#pragma once
// Which parts of the document window a document shows and lets the user work, by its type and a few header values.
// The window applies the result each time a document is put on screen; nothing else decides visibility, enabled
// state or the captions listed here.

#include <QString>

namespace documents {

struct DatiLayout {
    QString TipoStampa;   // FATTURA, FATTACC, BOLLA, MOVIMENTO, SCONTRINOSCARICO
    QString TipoDoc;      // the type code ("EI": opening stock)
    QString CFP;          // "C" customer, "F" supplier
    bool Fatturo = false; // delivery note to invoice
    QString CS;           // "C" load, "S" unload, empty: no stock moved
    bool PrezziIvati = false;
    QString Campo1, Campo2; // the type's captions of the two custom row figures
    QString TipoRegistro;   // Tipo of the header's VAT register ("01" sales), empty when none
};

struct LayoutDocumento {
    bool FrameEp = false;      // deferred VAT and collection date
    bool FrameBolla = false;   // delivery notes to invoice
    bool FrameRa = false;      // withholding taxes
    bool FrameElenchi = false; // operations of 3000 euro and over
    bool FrameDDTDaFatt = false;
    bool FramePagamento = false;
    bool ScadenzePagamento = false;
    bool Frame7 = false; // commission, VAT code and account of a row
    bool Omaggio = false;
    bool FrameTotali = false;
    bool TabDatiDDT = false; // SSTab2 tab 2, enabled
    QString CaptionDatiDDT;
    bool TabAltriDati = false; // SSTab2 tab 3, enabled
    QString CaptionAltriDati;
    bool PScaricoOrdine = false;
    bool PNuovaRigaSelCommessaFat = false;
    bool FrameRiferimMittente = false;
    bool FramePesoRighe = false;
    QString LabelCampo1, LabelCampo2;
    bool Campo1 = false, Campo2 = false; // enabled, with their labels
    bool EsistenzaNegativa = false;
    bool PScaricoCommesse = false;
    bool PNuovaRigaSelCommessaMov = false;
    bool Mag = false;
    QString CaptionMag;
    bool Lotto = false; // DtScad and Lottox
    bool PNuovaRigaSelCarico = false;
    bool PNuovaRigaSelLotto = false;
    bool FrameDestinazione = false;
    bool CodPrCli = false;
    bool ScontoCassa = false; // visible and enabled
};

LayoutDocumento layoutDocumento(const DatiLayout& d);

} // namespace documents
