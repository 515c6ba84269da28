/*
 * Joins conditions as text, keeping the bound values in the order of their placeholders.
 */
#include "Globale/DbRef.h"

namespace quendal {

Condizione& Condizione::operator&=(const Condizione& other) {
    if (other.isEmpty())
        return *this;
    testo = testo.isEmpty() ? other.testo : testo + QStringLiteral(" and ") + other.testo;
    valori += other.valori;
    return *this;
}

} // namespace quendal
