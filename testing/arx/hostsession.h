// Test helper: a session of the simulated host on a fresh drawing, whose user types the
// answers a test gives ("<esc>" is ESC) and whose command-line text is collected. Afterwards
// nothing may be left open, no result buffer alive and no fault switched on.
#pragma once

#include "arxhost.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

class HostSession : public ::testing::Test {
protected:
    void SetUp() override {
        arxhost::ClearFaults();
        arxhost::ClearQueue();
        arxhost::SetWorldUcs();
        arxhost::SetDrawing(std::make_unique<AcDbDatabase>());
        arxhost::SetOutputSink([this](const std::string& text) { transcript += text; });
        arxhost::SetInputSource([this]() -> arxhost::Answer {
            if (answers.empty()) return {arxhost::Answer::End, {}};
            const std::u16string a = answers.front();
            answers.pop_front();
            if (a == u"<esc>") return {arxhost::Answer::Escape, {}};
            return {arxhost::Answer::Text, a};
        });
    }
    void TearDown() override {
        EXPECT_EQ(arxhost::OpenObjectCount(), 0);
        EXPECT_EQ(arxhost::LiveResultBufferCount(), 0);
        arxhost::ClearQueue();
        arxhost::SetInputSource(nullptr);
        arxhost::SetOutputSink(nullptr);
        arxhost::ClearFaults();
        arxhost::SetWorldUcs();
        arxhost::SetDrawing(nullptr);
    }

    AcDbDatabase* Db() const { return arxhost::Drawing(); }

    std::deque<std::u16string> answers;
    std::string transcript;
};
