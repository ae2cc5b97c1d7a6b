#pragma once

#include "core/model/MVTModelDelegate.h"

#include <memory>

// A model its owner keeps: a new one replaces the old, and the old, like the last one when
// the slot goes, has its delegate cleared and its queue cancelled first, so no answer reaches
// an owner that moved on or is going away.
template <class Model> class ModelSlot
{
public:
    ModelSlot() = default;
    ModelSlot(const ModelSlot&) = delete;
    ModelSlot& operator=(const ModelSlot&) = delete;
    ~ModelSlot() { reset(); }

    Model* get() const { return m_model.get(); }
    Model* operator->() const { return m_model.get(); }
    explicit operator bool() const { return m_model != nullptr; }

    // A new model answering the delegate, in place of the one held.
    Model* renew(MVTModelDelegate* delegate)
    {
        reset();
        m_model = std::make_unique<Model>();
        m_model->setDelegate(delegate);
        return m_model.get();
    }
    void reset()
    {
        if (m_model)
            m_model->clearDelegateAndCancel();
        m_model.reset();
    }

private:
    std::unique_ptr<Model> m_model;
};
