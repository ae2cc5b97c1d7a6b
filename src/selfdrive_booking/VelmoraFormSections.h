#pragma once

#include "selfdrive_booking/VelmoraOrder_InputEntry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class PayItem;
class UIButton;
class UIScrollView;
class VelmoraFormSectionsHost;
class VelmoraOrder_Input;
class VelmoraPaySetting;
class VelmoraPayMethods;
class VelmoraSpare;
class VelmoraVas;

// The platform form's sections, built once from the loaded settings, and their rows, which
// write the customer's choices back into the settings' records and the form's invoice. They
// live in the form's scroll view; the form owns this, is the rows' owner and answers what the
// sections ask of it (VelmoraFormSectionsHost).
class VelmoraFormSections
{
public:
    VelmoraFormSections(VelmoraFormSectionsHost& host, const VelmoraPaySetting& setter);

    // The form's scroll view, once its view is loaded; it goes with the view.
    void setScrollView(UIScrollView* scrollView);

    VelmoraOrder_Input* input() const { return m_input.view(); }
    const VelmoraOrder_InputEntry& inputEntry() const { return m_input; }
    bool isInvoiceSelected() const { return m_isInvoiceSelected; }
    QString invoiceHeader() const { return m_invoiceHeader; }
    QList<PayItem*> vasItems() const;
    QList<PayItem*> spareItems() const;
    PayItem* invoiceItem() const;
    // Made on first use.
    VelmoraPayMethods* payMethods();
    // Null until the pay-method section was built.
    VelmoraPayMethods* builtPayMethods() const { return m_payMethods; }
    bool didSubviewsLoaded() const { return m_didSubviewsLoaded; }
    UIButton* applyUserInfoButton() const;

    void genSubViews();
    void genCaptionView(const QString& title);
    void genImportPrompt(const QStringList& notes);
    void genImportantPromptLabel(const QString& text);
    void genSetterPrompt(const QStringList& tips);
    void genLabelWithPrompt(const QString& text);
    void genLabelWithTip(const QString& text);
    void genStoreSelector();
    void genInputView();
    void genApplyUserInfoButton();
    void updateUser(const QVariantMap& driver);
    void genSetterVases();
    void didSelectVas(PayItem* item);
    static int convertPayItemStyleFromVelmoraVas(const QString& type);
    void genInvoice();
    void didSelectInvoice(PayItem* item);
    void genVelmoraSpares();
    void didSelectSpare(PayItem* item);
    void genPayMethods();
    void didChooseSubmethod(unsigned submethod);

    void clearPayMethodCallbacks();
    // The view went: the rows and the customer view with it; the choices stay in the records.
    void release();

private:
    PayItem* newOptionRow(const QString& title);
    void appendRow(QWidget* row);

    VelmoraFormSectionsHost& m_host;
    const VelmoraPaySetting& m_setter;
    QPointer<UIScrollView> m_scrollView;
    VelmoraOrder_InputEntry m_input;
    VelmoraPayMethods* m_payMethods = nullptr;
    bool m_isInvoiceSelected = false;
    QString m_invoiceHeader;
    bool m_didSubviewsLoaded = false;
    QHash<const PayItem*, std::shared_ptr<VelmoraVas>> m_vasOfItem;
    QHash<const PayItem*, std::shared_ptr<VelmoraSpare>> m_spareOfItem;
    QList<QPointer<PayItem>> m_vasItems;
    QList<QPointer<PayItem>> m_spareItems;
    QPointer<PayItem> m_invoiceItem;
    QPointer<UIButton> m_applyUserInfoButton;
};
