#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace testsupport {

// Environment variables as a test changes them, each restored as it was when the object ends.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    // Keeps these variables to be restored, for a test that changes them itself.
    explicit ScopedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            keep(name);
        }
    }
    ~ScopedEnvironment() {
        for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved) {
            if (saved->wasSet) {
                qputenv(saved->name, saved->value);
            } else {
                qunsetenv(saved->name);
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* name, const QByteArray& value) {
        keep(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        keep(name);
        qunsetenv(name);
    }

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };

    void keep(const char* name) {
        const bool kept = std::any_of(m_saved.begin(), m_saved.end(), [&](const Saved& saved) {
            return qstrcmp(saved.name, name) == 0;
        });
        if (!kept) {
            m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        }
    }

    std::vector<Saved> m_saved;
};

}  // namespace testsupport
