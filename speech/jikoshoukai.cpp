/*
 * Shows one step of a fixed introduction script. Jikoshoukai finds the step whose number equals
 * the current phase, points choice slot 0 at that step's next code, speaks its line, stores the
 * step in introductionStep and parks the phase at kIntroductionWaiting. repeatIntroductionStep
 * puts that stored step back into the phase, so the next Jikoshoukai call says it again.
 */
#include "speech/jikoshoukai.h"

#include "core/mascot.h"
#include "speech/hanasu.h"

namespace {

// Only this step is greeted first, and only this step keeps the balloon it finds.
constexpr int kFirstStep = 5;
// Balloon width given to Hanasu; the tests expect a geometry width of 3200.
constexpr int kStepWidth = 3200;

struct Step {
    int number;
    const char16_t* line;
    int nextCode;
};
// Step numbers skip 6, so phase 6 says nothing, and no step follows 16.
constexpr Step kSteps[] = {
    {5, u"今日からこちらに住まわせてもらうIlvenneです。", 6007},
    {7, u"これからしばらくの間よろしくお願いします。", 6008},
    {8, u"それじゃあ少しばかり私の説明をしますね。", 6009},
    {9, u"私はデスクトップ上を勝手に歩き回ります。", 6010},
    {10, u"ドラッグ中に右クリックすると私はその場から動かなくなります。", 6011},
    {11, u"もう一度同じ操作をすると、動き回るようになります。", 6012},
    {12, u"また、他の作品とは違い特に育成要素はありません。", 6013},
    {13, u"主な機能はRSS機能とアラームくらいですね。", 6014},
    {14, u"簡易的ですが、通常会話も用意しています。ただ、その数は少ないです。", 6015},
    {15, u"私は気分機能が実装されていて、起動ごとに表情が若干変わるのが特徴です。", 6016},
    {16, u"それでは、これからよろしくお願いします。", 6096},
};

// Linear search; returns null for a phase that is not listed.
const Step* stepOf(int phase) {
    for (const Step& s : kSteps) {
        if (s.number == phase) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace

void Jikoshoukai(Mascot& m) {
    const Step* step = stepOf(m.st.phase);
    if (!step) {
        return;
    }
    // Later steps clear the previous line before speaking. Step 5 does not clear, so the greeting
    // and its line are shown together, joined by CR LF in the tests.
    if (step->number != kFirstStep) {
        HanasuKesu(m);
    }
    m.st.choiceText[0] = QStringLiteral("次へ");
    m.st.choiceCode[0] = step->nextCode;
    if (step->number == kFirstStep) {
        Hanasu(m, QStringLiteral("こんにちは。"), 0, 0, QString(), 0, 0);
    }
    Hanasu(m, QString::fromUtf16(step->line), kStepWidth, 0, QStringLiteral("hanasu.wav"),
           kMenuSeconds, 1);
    m.introductionStep = step->number;
    // While waiting, ticks change nothing until the choice is clicked or a right click brings the
    // step back.
    m.st.phase = kIntroductionWaiting;
}

void repeatIntroductionStep(Mascot& m) {
    // Only acts while waiting and after a step has been shown, since 0 means none has.
    if (m.st.phase != kIntroductionWaiting || m.introductionStep == 0) {
        return;
    }
    HanasuKesu(m);
    m.st.phase = m.introductionStep;
}
