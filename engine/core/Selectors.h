#pragma once

namespace eng {

class Ref;
class Node;

// Member-function callbacks on a target object, the way buttons and schedules name them.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_MenuHandler = void (Ref::*)(Ref*);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

}  // namespace eng

#define schedule_selector(_S) static_cast<eng::SEL_SCHEDULE>(&_S)
#define menu_selector(_S) static_cast<eng::SEL_MenuHandler>(&_S)
#define callfunc_selector(_S) static_cast<eng::SEL_CallFunc>(&_S)
#define callfuncN_selector(_S) static_cast<eng::SEL_CallFuncN>(&_S)
#define callfuncND_selector(_S) static_cast<eng::SEL_CallFuncND>(&_S)
#define callfuncO_selector(_S) static_cast<eng::SEL_CallFuncO>(&_S)
