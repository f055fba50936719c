/*
 * Gives holders of this interface a CQKViewTool pointer, needing only its forward declaration.
 */
#pragma once

class CQKViewTool;

class IQKViewTool {
public:
    virtual ~IQKViewTool() = default;
    virtual CQKViewTool* GetViewTool() = 0;
};
