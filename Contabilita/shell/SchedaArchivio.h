#pragma once
// What a master-data window offers so that another window can reopen it on a code: its outer tabs (tab 0 starts or
// opens a record), the data area shown while a record is open, the code field and the open action.
// A window meets it by deriving from it besides QWidget.

class QTabWidget;
class QWidget;

namespace shell {

class SchedaArchivio {
public:
    virtual ~SchedaArchivio() = default;

    virtual QTabWidget* SSTab1() = 0;
    virtual QWidget* SSTab2() = 0;
    // The code field; its value is its user property (the look-up field's Value).
    virtual QWidget* Rt1() = 0;
    virtual void Apri_Click() = 0;
};

} // namespace shell
