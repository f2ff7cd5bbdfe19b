/*
 * Makes the character say the alarm: the user's call, when it is not empty, then the time's-up
 * line with the alarm sound.
 */
#include "alarm/alarm.h"

#include "core/mascot.h"
#include "speech/calling_name.h"
#include "speech/hanasu.h"

namespace {
constexpr int kAlarmLineSeconds = 5;
} // namespace

void alarmRings(Mascot& m) {
    const QString call = calling({}, m.st.masterName, u"さん、");
    if (!call.isEmpty()) {
        Hanasu(m, call, 0, 0, QString(), 0, 0);
    }
    Hanasu(m, QStringLiteral("時間になりました。"), 0, 0, QStringLiteral("alarm.wav"),
           kAlarmLineSeconds, 0);
}
