#pragma once
// The print job of a window: the program's Globale as the job's host, the output asked once with the flags the print
// takes, the print run under the wait cursor, the job ended where the print leaves it open.

#include "Contabilita/shell/HostStampa.h"
#include "Mpu/Mpu.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace windows {

// What the output choice offers and what the job does around the print.
struct OpzioniLavoro {
    bool suStampante = false; // straight to the chosen printer, nothing asked
    bool noVideo = false;     // no screen preview
    bool pdfConsenti = false;
    bool noStampante = false; // no printer
    // The graphic form on a layout template was chosen: it holds only off the screen, which always gets the text.
    bool grafico = false;
    // The job is ended after a print that did not refuse; without it the print ends the job itself.
    bool chiude = false;
    bool attesa = true; // the wait cursor while the print runs
};

class LavoroStampa {
public:
    explicit LavoroStampa(Globale& ge) : host_(ge) {}
    LavoroStampa(const LavoroStampa&) = delete;
    LavoroStampa& operator=(const LavoroStampa&) = delete;

    // Asks the output; false when the user left, with nothing opened.
    bool conferma(const OpzioniLavoro& o = {});
    // The output asked, then `f` prints on the job; false when the user left. `f` takes the job, or the job and
    // whether the graphic form holds, and returns nothing or whether it printed: a print that returns false printed
    // nothing, and its job is left to be abandoned, never ended here.
    template <class F> bool esegui(const OpzioniLavoro& o, F&& f) {
        return eseguiStampa(o, [&f](Mpu& job, bool grafico) {
            if constexpr (std::is_invocable_v<F&, Mpu&, bool>)
                return stampato([&] { return f(job, grafico); });
            else
                return stampato([&] { return f(job); });
        });
    }

    Mpu& job() { return job_; }
    shell::HostStampa& host() { return host_; }

private:
    template <class G> static bool stampato(G&& g) {
        if constexpr (std::is_void_v<std::invoke_result_t<G&>>) {
            g();
            return true;
        } else {
            return bool(g());
        }
    }
    bool eseguiStampa(const OpzioniLavoro& o, const std::function<bool(Mpu& job, bool grafico)>& stampa);

    shell::HostStampa host_; // outlives the job, which releases the printer through it
    Mpu job_;
};

// The whole job of a print window in one call, as LavoroStampa::esegui.
template <class F> bool stampa(Globale& ge, const OpzioniLavoro& o, F&& f) {
    LavoroStampa lavoro(ge);
    return lavoro.esegui(o, std::forward<F>(f));
}

} // namespace windows
