#pragma once
// The typed input field: a label and one entry whose kind follows Tipo (0-9 amount with that many decimals, 10 and
// 13 whole numbers, 11 date, 12 text, 14 memo, 15 date and time, 16 check box, 17 text of up to 255 characters).
// The field starts empty. Bound to an RsData through RsDatax and NomeCampoField, it is loaded with Dato.
//
// Enabled, Visible and SetFocus are the widget's own (a disabled field shows its value and takes no input).

#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class mRecordSet;

class IDati : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue USER true)
    Q_PROPERTY(int Tipo READ Tipo WRITE setTipo)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Maiuscolo READ Maiuscolo WRITE setMaiuscolo)
    Q_PROPERTY(int LunLabel READ LunLabel WRITE setLunLabel)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
    Q_PROPERTY(QString RsDatax READ RsDatax WRITE setRsDatax)
    Q_PROPERTY(QString NomeCampoField READ NomeCampoField WRITE setNomeCampoField)

public:
    // A text field up to this many characters is laid out wide enough to show them all.
    static constexpr int kCodiceCorto = 16;

    explicit IDati(QWidget* parent = nullptr, const QString& name = {});

    // Typed by Tipo: Money for 0-4 and double for 5-9, whose decimals money cannot hold (0 for an empty or
    // non-numeric text), int for 10 and 13 (0 likewise), QDate for
    // 11 (01/01/1980 for an empty or incomplete date), QDateTime for 15, bool for 16, QString for the text types.
    QVariant Value() const;
    // Shows the value as the type displays it; Null empties the field. A check box is ticked by true alone.
    void setValue(const QVariant& v);

    int Tipo() const { return tipo_; }
    void setTipo(int t);
    QString Caption() const;
    void setCaption(const QString& c);
    // Longest text accepted by the text types; 0 for no limit (255 for type 17, 250 for a memo).
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool Maiuscolo() const { return maiuscolo_; }
    void setMaiuscolo(bool on) { maiuscolo_ = on; }
    // Width of the label in characters; 0 lets it take what its text needs.
    int LunLabel() const { return lunLabel_; }
    void setLunLabel(int n);
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    QString RsDatax() const { return rsDatax_; }
    void setRsDatax(const QString& s) { rsDatax_ = s; }
    QString NomeCampoField() const { return nomeCampo_; }
    void setNomeCampoField(const QString& s) { nomeCampo_ = s; }

    // Loads the column NomeCampoField (the control's name when empty) of the current row and takes the column's
    // type; an amount field keeps its decimals. A floating-point column loads only into a quantity or price field
    // (types 5-9); in any other it shows "tipo non previsto in ocx" and loads nothing: false.
    bool Dato(mRecordSet& rs);
    // The column the field is bound to.
    QString campo() const;

    void SetFocus();
    // Takes the focus back once the exit under way is over: how a LostFocus handler keeps the user in the field.
    void TrattieniFuoco();
    // False, with the field's message and the focus back in it, when its text cannot be its value (a number out of
    // the field's range, forbidden characters): what a save checks before it writes.
    bool Verifica();
    // A new element of a control array: a copy of this field with its settings, empty and hidden, beside it.
    IDati* clona(const QString& name) const;
    // The text in the entry, as typed.
    QString Testo() const;

signals:
    void GotFocus();
    void LostFocus();
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    void TestoChange(const QString& T1);
    void ChkVariato(bool Value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void configura();
    QWidget* editor() const;
    // Checks the entry on leaving; false refuses the exit.
    bool accettaUscita();
    void formatta();

    QLabel* label_;
    QLineEdit* edit_;
    QPlainTextEdit* memo_;
    QCheckBox* check_;
    int tipo_ = 12;
    int maxLength_ = 0;
    bool maiuscolo_ = false;
    int lunLabel_ = 0;
    int tabIndex_ = 0;
    QString rsDatax_;
    QString nomeCampo_;
    bool inPausa_ = false; // the focus went to another window or a popup
};
