#pragma once

// The running application as the phone platform presents it: its icon badge and
// whether it is in front of the user.
class UIApplication
{
public:
    enum class State { Active, Inactive, Background };

    static UIApplication* sharedApplication();

    int applicationIconBadgeNumber() const { return m_badgeNumber; }
    // A negative number shows no badge, the same as 0.
    void setApplicationIconBadgeNumber(int number);

    State applicationState() const { return m_state; }
    void setApplicationState(State state) { m_state = state; }

private:
    UIApplication() = default;

    int m_badgeNumber = 0;
    State m_state = State::Active;
};
