// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { OrientationSelector } from './OrientationSelector';

afterEach(cleanup);

describe('OrientationSelector', () => {
  it('marks the current choice, gives the recommended one and reports a choice', () => {
    const onChange = vi.fn();
    render(<OrientationSelector type="liste" value="portrait" onChange={onChange} />);
    expect(
      screen.getByRole('radiogroup', { name: 'Orientation du document A4 (impression et PDF)' }),
    ).toBeTruthy();
    expect(screen.getByRole('radio', { name: 'Portrait' }).getAttribute('aria-checked')).toBe(
      'true',
    );
    expect(screen.getByRole('radio', { name: 'Paysage' }).getAttribute('aria-checked')).toBe(
      'false',
    );
    expect(screen.getByText('(Recommandé : Paysage)')).toBeTruthy();
    fireEvent.click(screen.getByRole('radio', { name: 'Paysage' }));
    expect(onChange).toHaveBeenCalledWith('landscape');
  });

  it('leaves the hint out in compact form', () => {
    render(<OrientationSelector type="fiche" value="portrait" onChange={() => {}} compact />);
    expect(screen.queryByText(/Recommandé/)).toBeNull();
  });
});
