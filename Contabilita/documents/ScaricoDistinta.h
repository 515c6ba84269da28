#pragma once
// The components a new document of a type with an unloading type (TipoDocScaricoDB) unloads: one row per component
// of the first level of each row's bill of materials, in row then component order. The unloading document is built
// and saved inside the save of the document that asks for it, so the two are stored together or not at all.

#include "Contabilita/documents/Documento.h"

namespace documents {

struct ComponenteDaScaricare {
    QString CodiceRiga; // the component
    Money Quantita;     // per unit of the item, times the row's quantity
    QString Prodotto;   // the item of the row it is made for
};
// Rows without an item code and items without a bill of materials give none.
std::vector<ComponenteDaScaricare> ComponentiDaScaricare(Mdb& db, const RigheDocumento& righe);

} // namespace documents
