#pragma once
#include <cstddef>
#include <vector>

namespace eng {

class KeypadDelegate;

// Delivers the back and menu keys to every registered delegate, oldest first.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* d);
    void removeDelegate(KeypadDelegate* d);
    void removeAllDelegates() { delegates_.clear(); }
    bool isRegistered(const KeypadDelegate* d) const;
    void dispatchBack();
    void dispatchMenu();

private:
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace eng
