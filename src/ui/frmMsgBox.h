#pragma once
// The choice box "Confirmação" (frmMsgBox) and the delete confirmation (WEliminar), the windows
// behind Msg::choice and Msg::confirmDelete of the Qt message service. Each call builds a fresh
// window, shows it modally and reads the answer from it.
#include <QDialog>
#include <QString>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QToolButton;
class QPushButton;
class QVBoxLayout;

class frmMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget *parent = nullptr);

    // 1 or 2 for the caller's buttons, 0 for "&Cancelar". Closing the window, or Esc, answers
    // the non-destructive choice (Msg::choiceWithoutButton), never the focused button.
    // A message with lines indented by four blanks is a list: each line at the left margin
    // that an indented one follows is a heading, in bold, and the indented lines stand under it
    // (four blanks more, a step further in), at the left; the lines after the last indented one
    // (the question) stand under the list, always in view. A message or list taller than the
    // screen's room scrolls, the buttons always in the window, the window within the screen.
    int Mensagem_int(const QString &strMensagem, int intBotao_Default, const QString &strCaption_Botao1,
                     const QString &strCaption_Botao2, bool blnApareceBotCancelar);

    // The label's height in twips for a message of `caracteres` characters, as designed.
    static int alturaMensagem(qsizetype caracteres);
    // 1-5, the picture a caption gets on button 1 or 2 (exact comparison); 0 for none.
    static int imagemDoBotao(int botao, const QString &caption);

    // The message scrolls in scrMensagem: lblMensagem holds a plain one; a list is shown in
    // labels of its own, the headings named "lblTitulo", the lines under them "lblNomes" (one
    // label for a run of lines of one step), the other lines "lblTexto"; its closing lines in
    // lblPergunta, under the list (hidden when there are none).
    QScrollArea *scrMensagem = nullptr;
    QLabel *lblMensagem = nullptr;
    QLabel *lblPergunta = nullptr;
    QToolButton *cmdOpcao[3] = {nullptr, nullptr, nullptr};

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    // Up, Down, Page Up, Page Down, Home and End scroll a message taller than its room.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The list's labels in the body, of `linhas`; the width in pixels its widest line needs.
    int dispoeLista(const QStringList &linhas);
    QWidget *m_corpo = nullptr;
    QVBoxLayout *m_linhas = nullptr;
    int m_resposta = 0;
    int m_foco = 0;
    int m_semBotao = 0;
    bool m_respondida = false;
};

class WEliminar : public QDialog {
    Q_OBJECT
public:
    explicit WEliminar(QWidget *parent = nullptr);

    // True only for "&Sim"; "&Não", Esc, Enter on opening and closing the window answer false.
    bool ShowWEliminar(const QString &ShowRegisto, const QString &FormCaption);

    QLabel *lblConfirma = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_resposta = false;
};
