#pragma once
// The class records of the framework and of the subsystems built on it, kept
// here as one table so that every class uses exactly these records and none
// is lost: RegisterFrameworkClassRecords() enters them all, in table order,
// and is the only place that has to name them at run time.
//
// Every record has ID 0 and no create function, so each is found by the hash
// of its name and none can be created by name; object managers create their
// objects through their own factories. A class declares its operations with
// QK_DECLARE_RTTI(Class) and implements them with QK_IMPLEMENT_RTTI(Class,
// bases...) against its record `class_<Class>` declared below.

#include "ClassID.h"

// Each line: the class, then its direct bases in order.
#define QK_FRAMEWORK_CLASS_RECORDS(RECORD) \
    RECORD(CKQClipartLoadNotificationMessage, CQKNotificationMessage) \
    RECORD(CKQUpdateQuickSymbolsStyle, CQKNotification) \
    RECORD(MKQDocumentController, MQKDocumentController) \
    RECORD(CQKRichTextNotificationMessage, CQKNotificationMessage) \
    RECORD(IQKRichTextService, CQKBroadcaster) \
    RECORD(CQKRichTextService, IQKRichTextService) \
    RECORD(CKQGridSyncNotificationMessage, CQKNotificationMessage) \
    RECORD(CKQGridControl, CQKGridControl) \
    RECORD(RTTIObject) \
    RECORD(IQKApplicationDelegate, RTTIObject) \
    RECORD(IQKApplication, IQKApplicationDelegate) \
    RECORD(CQKApplication, CQKResponder, IQKApplication) \
    RECORD(CQKArch, RTTIObject) \
    RECORD(CQKNotification, RTTIObject) \
    RECORD(CQKNotificationMessage, CQKNotification) \
    RECORD(CQKBroadcaster, RTTIObject) \
    RECORD(CQKListener, RTTIObject) \
    RECORD(IQKDocumentDelegate, RTTIObject) \
    RECORD(IQKDocumentController, RTTIObject) \
    RECORD(IQKDocument, IQKDocumentDelegate, IQKDocumentController) \
    RECORD(CQKDocument, CQKResponder, IQKDocument) \
    RECORD(IQKDocumentAutosaveController, RTTIObject) \
    RECORD(CQKCmdUI, CQKNotification) \
    RECORD(CQKResponder, CQKBroadcaster, CQKListener) \
    RECORD(IQKViewDelegate, RTTIObject) \
    RECORD(IQKViewController, RTTIObject) \
    RECORD(IQKView, IQKViewDelegate, IQKViewController) \
    RECORD(CQKView, CQKResponder, IQKView) \
    RECORD(CQKNotificationDraw, CQKNotification) \
    RECORD(CQKNotificationPrint, CQKNotification) \
    RECORD(CQKNotificationKey, CQKNotification) \
    RECORD(CQKNotificationKeyMove, CQKNotification) \
    RECORD(CQKNotificationMouse, CQKNotification) \
    RECORD(CQKNotificationScroll, CQKNotification) \
    RECORD(CQKNotificationDragNDrop, CQKNotification) \
    RECORD(CQKNotificationViewDelegate, CQKNotification) \
    RECORD(CQKObject_RTTIObject, RTTIObject) \
    RECORD(CQKStateUndoNotification, CQKNotificationMessage) \
    RECORD(IQKMacDocumentControllerExtention, RTTIObject) \
    RECORD(MQKDocumentController, IQKDocumentController, IQKMacDocumentControllerExtention) \
    RECORD(MQKViewController, IQKViewController) \
    RECORD(CQKNotificationCenter, CQKBroadcaster) \
    RECORD(CKQTopicDrawing, CQKDDrawing) \
    RECORD(CKQTopicImageDrawing, CQKDDrawing) \
    RECORD(CKQTopicTail, CQKDConnector) \
    RECORD(CKQVozuDevDrawManager, CQKDDrawManager) \
    RECORD(CKQRelationDrawing, CQKDConnector) \
    RECORD(CKQRelationActiveZoneOne, CQKDActiveZone) \
    RECORD(CKQRelationActiveZoneTwo, CQKDActiveZone) \
    RECORD(CKQRelationActiveZoneBegin, CQKDActiveZone) \
    RECORD(CKQRelationActiveZoneEnd, CQKDActiveZone) \
    RECORD(CQKDInnerMessage, CQKNotification) \
    RECORD(CQKDInnerMessageAZ, CQKDInnerMessage) \
    RECORD(CQKDInnerMessageAZChangeOrigin, CQKDInnerMessageAZ) \
    RECORD(CQKDInnerMessageAZChangeSize, CQKDInnerMessageAZ) \
    RECORD(CQKDInnerMessageAZChangeAngle, CQKDInnerMessageAZ) \
    RECORD(CQKDInnerMessageChangeVisible, CQKDInnerMessage) \
    RECORD(CQKDInnerMessageClickZone, CQKDInnerMessage) \
    RECORD(CQKDInnerMessageTextZone, CQKDInnerMessage) \
    RECORD(CQKDInnerMessageDeleteDrawing, CQKDInnerMessage) \
    RECORD(CQKDObject, CQKObject_RTTIObject) \
    RECORD(CQKDManager, CQKDObject) \
    RECORD(CQKDActiveZone, CQKDObject) \
    RECORD(CQKDHLActiveZone, CQKDActiveZone) \
    RECORD(CQKDHRActiveZone, CQKDActiveZone) \
    RECORD(CQKDVTActiveZone, CQKDActiveZone) \
    RECORD(CQKDVBActiveZone, CQKDActiveZone) \
    RECORD(CQKDRTActiveZone, CQKDActiveZone) \
    RECORD(CQKDRBActiveZone, CQKDActiveZone) \
    RECORD(CQKDLBActiveZone, CQKDActiveZone) \
    RECORD(CQKDLTActiveZone, CQKDActiveZone) \
    RECORD(CQKDClicableActiveZone, CQKDActiveZone) \
    RECORD(CQKDTriggerActiveZone, CQKDClicableActiveZone) \
    RECORD(CQKDEditTextActiveZone, CQKDClicableActiveZone) \
    RECORD(CQKDStyle, CQKDObject) \
    RECORD(CQKDDefaultStyle, CQKDStyle) \
    RECORD(CQKDCurrentStyle, CQKDStyle) \
    RECORD(CQKDStyleAttrib, CQKDObject) \
    RECORD(CQKDStyleAttribVariant, CQKDStyleAttrib) \
    RECORD(CQKDStyleAttribColor, CQKDStyleAttrib) \
    RECORD(CQKDStyleAttribPoint, CQKDStyleAttrib) \
    RECORD(CQKDStyleAttribSize, CQKDStyleAttrib) \
    RECORD(CQKDStyleAttribRect, CQKDStyleAttrib) \
    RECORD(CQKDStyleManager, CQKDManager) \
    RECORD(CQKDLayer, CQKDObject, CQKDDrawingStorage) \
    RECORD(CQKDLayerManager, CQKDManager) \
    RECORD(CQKDDrawManager, CQKView, CQKDManager, CQKDDrawingStorage) \
    RECORD(CQKDDrawingStorage, RTTIObject) \
    RECORD(CQKDDrawing, CQKDActiveZone, CQKDDrawingStorage) \
    RECORD(CQKDConnector, CQKDDrawing) \
    RECORD(CQKDTextDrawing, CQKDDrawing) \
    RECORD(CQKDShape, CQKDObject) \
    RECORD(CQKDShapeLine, CQKDShape) \
    RECORD(CQKDShapeRectangle, CQKDShape) \
    RECORD(CQKDShapeEllipse, CQKDShape) \
    RECORD(CQKDShapeArc, CQKDShape) \
    RECORD(CQKDShapeBezier, CQKDShape) \
    RECORD(CQKDShapeFigure, CQKDObject) \
    RECORD(CQKDShapeDrawing, CQKDDrawing) \
    RECORD(CQKDWYSIWYGManager, CQKDManager, CQKDDrawingStorage) \
    RECORD(CQKDSelectionManager, CQKDManager) \
    RECORD(CQKDVectorDrawing, CQKDDrawing) \
    RECORD(CQKDrawKernelNotificationMessage, CQKNotificationMessage) \
    RECORD(CQKDStyleNotification, CQKNotification) \
    RECORD(CQKDStateManagerNotification, CQKNotification) \
    RECORD(CQKGridControlObject, CQKObject_RTTIObject, CQKBroadcaster, CQKListener) \
    RECORD(CQKGridControlManager, CQKGridControlObject) \
    RECORD(CQKGridControlRowContainer, RTTIObject) \
    RECORD(CQKGridControlCell, CQKGridControlObject) \
    RECORD(CQKGridControlRow, CQKGridControlObject) \
    RECORD(CQKGridControlColumnHeader, CQKGridControlObject) \
    RECORD(CQKGridControlHeaderManager, CQKGridControlManager, CQKGridControlRowContainer) \
    RECORD(CQKGridControlHeaderRow, CQKGridControlRow) \
    RECORD(CQKGridControlCustom, CQKGridControlHeaderManager, CQKView) \
    RECORD(CQKGridControlNode, CQKGridControlObject, CQKGridControlRowContainer) \
    RECORD(CQKGridControlRoot, CQKGridControlNode) \
    RECORD(CQKGridControl, CQKGridControlCustom) \
    RECORD(CQKGridNotificationMessage, CQKNotificationMessage) \
    RECORD(CQKGridControlStyle, CQKGridControlObject) \
    RECORD(CQKGridControlDefaultStyle, CQKGridControlStyle) \
    RECORD(CQKGridControlCurrentStyle, CQKGridControlStyle) \
    RECORD(CQKGridControlStyleAttrib, CQKGridControlObject) \
    RECORD(CQKGridControlStyleAttribVariant, CQKGridControlStyleAttrib) \
    RECORD(CQKGridControlStyleAttribColor, CQKGridControlStyleAttrib) \
    RECORD(CQKGridControlStyleAttribPoint, CQKGridControlStyleAttrib) \
    RECORD(CQKGridControlStyleAttribSize, CQKGridControlStyleAttrib) \
    RECORD(CQKGridControlStyleAttribRect, CQKGridControlStyleAttrib) \
    RECORD(CQKGridControlStyleManager, CQKGridControlManager) \
    RECORD(CQKGridControlStyleNotification, CQKNotification) \
    RECORD(CQKImageListNotificationMessage, CQKNotificationMessage)

#define QK_DECLARE_FRAMEWORK_CLASS_RECORD(Class, ...) extern ClassID const class_##Class;
QK_FRAMEWORK_CLASS_RECORDS(QK_DECLARE_FRAMEWORK_CLASS_RECORD)
#undef QK_DECLARE_FRAMEWORK_CLASS_RECORD

// Enters every record of the table into the registry. Call it once at
// start-up, before anything reads an archive or asks for a class by name:
// the application's start-up calls it first, ahead of the clipboard formats
// and the user-interface strings. Calling it again changes nothing.
void RegisterFrameworkClassRecords();
