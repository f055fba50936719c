#pragma once
// Makes a task's topic on a page visible: every collapsed topic above a
// hidden one is opened, up to the first that shows, in one kernel update.

class CKQVozuDevViewController;
class IKJTask;

class KQTopicReveal {
public:
    // True when the topic shows afterwards.
    static bool Reveal(CKQVozuDevViewController& page, IKJTask* task);
};
