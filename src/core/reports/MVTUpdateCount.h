#pragma once

#include "core/model/MVTModel.h"

// Reports the user's answer to the update dialog. Any reply counts as taken (0, the base's
// reading of a reply); only a failed transfer answers -1.
class MVTUpdateCount : public MVTModel
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit MVTUpdateCount(QObject* parent = nullptr);

    // True when the user went to the store.
    bool choice() const { return m_choice; }
    void setChoice(bool choice) { m_choice = choice; }

    void load() override;

private:
    bool m_choice = false;
};
