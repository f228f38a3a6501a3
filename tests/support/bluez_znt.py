'''BlueZ stand-in for the Bluetooth tests and the demo

python3-dbusmock's bluez5 template, plus what a serial-port connection needs: the profile
manager keeps the profile each client registers, and a device's ConnectProfile hands one
end of a socket pair to that profile's NewConnection, as bluetoothd does, while the other
end is relayed to the pseudo-terminal of a simulated logger.

org.bluez.Mock.SetProfileConnection(device path, mode, pty) chooses what ConnectProfile
does on that device:
  normal       connects and relays to the pty
  host-down    fails "Host is down"
  refused      fails "br-connection-refused"
  no-new-connection  succeeds, but no socket is ever handed over
  no-reply     never answers
  drop         connects, then cuts the first answer half-way and closes the socket
A device that was never given one fails "br-connection-profile-unavailable".
'''

import os
import socket
import time
import tty

import dbus
from gi.repository import GLib

from dbusmock import mockobject
from dbusmock.templates import bluez5
from dbusmock.templates.bluez5 import *  # noqa: F401,F403  (the constants and the Mock methods)

PROFILE_IFACE = 'org.bluez.Profile1'
MODES = ('normal', 'host-down', 'refused', 'no-new-connection', 'no-reply', 'drop')


def _note(obj, name, args):
    '''Keeps the call for GetMethodCalls, as dbusmock does for its own methods.'''
    obj.call_log.append((int(time.time()), name, args))


def _install(obj, interface, name, in_sig, function, **options):
    '''A method with dbus-python's own options (sender, asynchronous reply) on one object.'''
    method = dbus.service.method(interface, in_signature=in_sig, out_signature='', **options)(function)
    obj.methods.setdefault(interface, {})[name] = (in_sig, '', function, method)


def _error(message, name='org.bluez.Error.Failed'):
    return dbus.exceptions.DBusException(message, name=name)


class Relay:
    '''Copies bytes between the socket handed to the client and the logger's pty.'''

    def __init__(self, sock, pty, cut):
        self.sock = sock
        self.pty = pty
        self.cut = cut
        condition = GLib.IO_IN | GLib.IO_HUP | GLib.IO_ERR
        self.sources = [GLib.io_add_watch(sock.fileno(), GLib.PRIORITY_DEFAULT, condition, self._from_client),
                        GLib.io_add_watch(pty, GLib.PRIORITY_DEFAULT, condition, self._from_logger)]

    def _from_client(self, _fd, _condition):
        try:
            data = self.sock.recv(65536)
        except OSError:
            data = b''
        if not data:
            self.close()
            return False
        os.write(self.pty, data)
        return True

    def _from_logger(self, _fd, _condition):
        try:
            data = os.read(self.pty, 65536)
        except OSError:
            data = b''
        if not data:
            self.close()
            return False
        try:
            if self.cut:
                self.sock.sendall(data[:max(1, len(data) // 2)])
                self.close()
                return False
            self.sock.sendall(data)
        except OSError:
            self.close()
            return False
        return True

    def close(self):
        for source in self.sources:
            GLib.source_remove(source)
        self.sources = []
        if self.pty >= 0:
            os.close(self.pty)
            self.pty = -1
        self.sock.close()


def RegisterProfile(manager, path, uuid, options, sender=None):
    _note(manager, 'RegisterProfile', [path, uuid, options])
    manager.profiles[str(uuid).lower()] = (sender, str(path))


def UnregisterProfile(manager, path, sender=None):
    _note(manager, 'UnregisterProfile', [path])
    for uuid, (owner, registered) in list(manager.profiles.items()):
        if owner == sender and registered == str(path):
            del manager.profiles[uuid]
            return
    raise _error('Profile not registered', 'org.bluez.Error.DoesNotExist')


def ConnectProfile(device, uuid, ok=None, err=None):
    _note(device, 'ConnectProfile', [uuid])
    mode = getattr(device, 'profile_mode', None)
    if mode is None:
        err(_error('br-connection-profile-unavailable', 'org.bluez.Error.NotAvailable'))
    elif mode == 'host-down':
        err(_error('Host is down'))
    elif mode == 'refused':
        err(_error('br-connection-refused'))
    elif mode == 'no-reply':
        device.unanswered.append((ok, err))
    elif mode == 'no-new-connection':
        ok()
    else:
        _hand_over(device, str(uuid).lower(), mode == 'drop', ok, err)


def _hand_over(device, uuid, cut, ok, err):
    profile = mockobject.objects['/org/bluez'].profiles.get(uuid)
    if profile is None:
        err(_error('br-connection-profile-unavailable', 'org.bluez.Error.NotAvailable'))
        return
    try:
        pty = os.open(device.profile_pty, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(pty)
    except OSError as e:
        err(_error('br-connection-create-socket: ' + str(e)))
        return
    ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_STREAM)
    relay = Relay(ours, pty, cut)

    def refused(e):
        relay.close()
        err(_error('br-connection-canceled: ' + str(e)))

    owner, path = profile
    device.connection.call_async(owner, path, PROFILE_IFACE, 'NewConnection', 'oha{sv}',
                                 (dbus.ObjectPath(device.path), dbus.types.UnixFd(theirs), {}),
                                 lambda *_: ok(), refused)
    theirs.close()


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sss', out_signature='')  # noqa: F405
def SetProfileConnection(_self, device_path, mode, pty):
    '''Chooses what ConnectProfile does on a device (see the module's description).'''
    if mode not in MODES:
        raise _error('unknown mode ' + mode, 'org.bluez.Mock.InvalidMode')
    device = mockobject.objects[str(device_path)]
    device.profile_mode = str(mode)
    device.profile_pty = str(pty)
    device.unanswered = []
    _install(device, DEVICE_IFACE, 'ConnectProfile', 's', ConnectProfile,  # noqa: F405
             async_callbacks=('ok', 'err'))


@dbus.service.method(BLUEZ_MOCK_IFACE, in_signature='sss', out_signature='s')  # noqa: F405
def AddDevice(self, adapter_device_name, device_address, alias):
    '''bluez5's device, whose ConnectProfile fails until SetProfileConnection is called.'''
    path = bluez5.AddDevice(self, adapter_device_name, device_address, alias)
    device = mockobject.objects[path]
    device.unanswered = []
    _install(device, DEVICE_IFACE, 'ConnectProfile', 's', ConnectProfile,  # noqa: F405
             async_callbacks=('ok', 'err'))
    return path


def load(mock, parameters):
    bluez5.load(mock, parameters)
    manager = mockobject.objects['/org/bluez']
    manager.profiles = {}
    _install(manager, PROFILE_MANAGER_IFACE, 'RegisterProfile', 'osa{sv}', RegisterProfile,  # noqa: F405
             sender_keyword='sender')
    _install(manager, PROFILE_MANAGER_IFACE, 'UnregisterProfile', 'o', UnregisterProfile,  # noqa: F405
             sender_keyword='sender')
