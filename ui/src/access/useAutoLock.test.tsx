// @vitest-environment happy-dom
import { cleanup, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { REASON_BACKGROUND, REASON_INACTIVITY, SECONDARY_DEVICE_RULE } from './session';
import { useAutoLock } from './useAutoLock';

function Probe({
  active,
  lock,
  secondary = false,
}: {
  active: boolean;
  lock: (reason: string) => void;
  secondary?: boolean;
}) {
  useAutoLock(active, lock, secondary ? SECONDARY_DEVICE_RULE : undefined);
  return null;
}

const minutes = (n: number) => n * 60_000;

function setVisibility(state: 'hidden' | 'visible') {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
  document.dispatchEvent(new Event('visibilitychange'));
}

describe('useAutoLock', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2026-03-01T09:00:00Z'));
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('locks between 15 minutes and 15 minutes 15 seconds without activity', () => {
    const lock = vi.fn();
    render(<Probe active lock={lock} />);
    vi.advanceTimersByTime(minutes(15) - 1);
    expect(lock).not.toHaveBeenCalled();
    vi.advanceTimersByTime(15_000);
    expect(lock).toHaveBeenCalledWith(REASON_INACTIVITY);
  });

  it('counts key and pointer presses, not mouse movement or scrolling', () => {
    const lock = vi.fn();
    render(<Probe active lock={lock} />);
    vi.advanceTimersByTime(minutes(14) + 50_000);
    window.dispatchEvent(new Event('keydown'));
    vi.advanceTimersByTime(minutes(14) + 50_000);
    window.dispatchEvent(new Event('pointerdown'));
    vi.advanceTimersByTime(minutes(14));
    expect(lock).not.toHaveBeenCalled();
    window.dispatchEvent(new Event('mousemove'));
    window.dispatchEvent(new Event('scroll'));
    vi.advanceTimersByTime(minutes(1) + 15_000);
    expect(lock).toHaveBeenCalledWith(REASON_INACTIVITY);
  });

  it('locks on return after exactly 15 minutes in the background, not after less', () => {
    const lock = vi.fn();
    render(<Probe active lock={lock} />);
    setVisibility('hidden');
    vi.setSystemTime(Date.now() + minutes(15) - 1);
    setVisibility('visible');
    expect(lock).not.toHaveBeenCalled();

    setVisibility('hidden');
    vi.setSystemTime(Date.now() + minutes(15));
    setVisibility('visible');
    expect(lock).toHaveBeenCalledWith(REASON_BACKGROUND);
  });

  it('closes a secondary device session after 5 minutes, with its own texts', () => {
    const lock = vi.fn();
    render(<Probe active secondary lock={lock} />);
    vi.advanceTimersByTime(minutes(5) + 15_000);
    expect(lock).toHaveBeenCalledWith("Session Wi-Fi expirée après 5 minutes d'inactivité.");
    lock.mockClear();
    setVisibility('hidden');
    vi.setSystemTime(Date.now() + minutes(5));
    setVisibility('visible');
    expect(lock).toHaveBeenCalledWith("Session Wi-Fi fermée après 5 minutes d'inactivité.");
  });

  it('listens to nothing while locked', () => {
    const lock = vi.fn();
    const { rerender } = render(<Probe active lock={lock} />);
    rerender(<Probe active={false} lock={lock} />);
    vi.advanceTimersByTime(minutes(30));
    setVisibility('hidden');
    vi.setSystemTime(Date.now() + minutes(20));
    setVisibility('visible');
    expect(lock).not.toHaveBeenCalled();
    expect(vi.getTimerCount()).toBe(0);
  });
});
