#pragma once

#include "widgets/DocumentDeleteConfirmation.h"

// The question before deleting the file behind a document.
class ZPWAskDeleteFileViewController : public DocumentDeleteConfirmation
{
    Q_OBJECT
public:
    explicit ZPWAskDeleteFileViewController(QWidget *parent = nullptr)
        : DocumentDeleteConfirmation(Subject::File, parent)
    {
    }
};
