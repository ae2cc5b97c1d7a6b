#include "core/promotion/PromotionViewController.h"

PromotionViewController::PromotionViewController(QObject* parent)
    : BaseViewController(parent)
{
}
