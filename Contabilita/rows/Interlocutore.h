#pragma once
// The question interface of the document model and of every row-editor model: they ask nothing themselves.

#include <QString>
#include <functional>

namespace rows {

// Who answers the model's questions and reads its notices: the window (dialog service), an automatic run, a test.
struct Interlocutore {
    std::function<bool(const QString& domanda)> chiede; // Yes/No, No the default; true on Yes
    std::function<void(const QString& testo)> avvisa;   // OK only
    // Yes/No, Yes the default; true on Yes.
    std::function<bool(const QString& domanda)> chiedeSi = nullptr;
};

// A question whose default answer is Yes; asked as `chiede` by whoever answers without a default of their own.
inline bool chiedeSi(const Interlocutore& chi, const QString& domanda) {
    if (chi.chiedeSi)
        return chi.chiedeSi(domanda);
    return chi.chiede && chi.chiede(domanda);
}

} // namespace rows
