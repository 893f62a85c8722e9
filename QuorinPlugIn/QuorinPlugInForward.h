#pragma once
// The classes of the payment plug-in's public headers, declared once for the headers
// that only name them.

class QuorinInterface;
class QuorinInterfaceDelegate;
struct RuvexEnvelopeModel;
struct RuvexOrder;
class RuvexVesquinManagement;
