#pragma once
// A print queue for tests: answers every job handed to it as told, so that a test
// meets a refusing or stopped queue without a print service. It installs itself
// while it lives.

#include "platform/app/PrintJob.h"

class AnsweringPrintQueue : public TPrintQueue {
public:
    explicit AnsweringPrintQueue(TPrintQueueAnswer answer);
    ~AnsweringPrintQueue() override;
    AnsweringPrintQueue(const AnsweringPrintQueue&) = delete;
    AnsweringPrintQueue& operator=(const AnsweringPrintQueue&) = delete;

    TPrintQueueAnswer Answer(const QPrinter& printer) override;

    TPrintQueueAnswer answer;
    int jobs = 0;   // jobs handed over

private:
    TPrintQueue* previous_;
};
