// The resources of data/rcdata are compiled into this library; this file gives the
// library its one translation unit.
namespace VialtoRcData {
int anchor = 0;
}
